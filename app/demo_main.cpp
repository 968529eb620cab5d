// The game's executable. Until the game's own scenes exist it shows the engine demo.
#include <cstdio>
#include <span>
#include <string>

#include "app/DemoScene.h"
#include "engine/core/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"

int main(int argc, char** argv) {
  Engine::Platform::RunOptions defaults;
  defaults.assetDirectory = TAVRIN_ASSET_DIR;
  const std::span<const char* const> arguments(const_cast<const char* const*>(argv) + 1,
                                               static_cast<size_t>(argc > 0 ? argc - 1 : 0));
  const Engine::Platform::CommandLine commandLine = Engine::Platform::ParseCommandLine(arguments, defaults);
  if (!commandLine.Ok()) {
    std::fprintf(stderr, "tavrin: %s (try --help)\n", commandLine.error.c_str());
    return 2;
  }
  if (commandLine.showHelp) {
    std::fputs(Engine::Platform::HelpText("tavrin").c_str(), stdout);
    return 0;
  }

  Engine::Application app;
  app.GetClock().SetTargetFrameRate(30);
  app.Scenes().SetBuildList({{"Demo", Demo::BuildDemoScene}});
  app.Scenes().LoadSceneNow(0);
  return Engine::Platform::Run(app, commandLine.options);
}
