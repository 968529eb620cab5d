// The engine on its own: a lit floor, moving boxes, a label and a button.
#include <cstdio>
#include <span>
#include <string>

#include "app/DemoScene.h"
#include "engine/core/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"

// Whatever the command line settles by itself, an error, the help or the version, returns before
// the Application is made.
int main(int argc, char** argv) {
  Engine::Platform::RunOptions defaults;
  defaults.assetDirectory = TAVRIN_ASSET_DIR;
  // Leaves out the program's name. An argc of zero gives an empty span, where the bare subtraction
  // would turn -1 into a huge size.
  const std::span<const char* const> arguments(const_cast<const char* const*>(argv) + 1,
                                               static_cast<size_t>(argc > 0 ? argc - 1 : 0));
  const Engine::Platform::CommandLine commandLine = Engine::Platform::ParseCommandLine(arguments, defaults);
  if (!commandLine.Ok()) {
    std::fprintf(stderr, "engine_demo: %s\n\n%s", commandLine.error.c_str(),
                 Engine::Platform::HelpText("engine_demo").c_str());
    return 2;
  }
  if (commandLine.showHelp) {
    std::fputs(Engine::Platform::HelpText("engine_demo").c_str(), stdout);
    return 0;
  }
  if (commandLine.showVersion) {
    std::puts("engine_demo " TAVRIN_VERSION);
    return 0;
  }

  Engine::Application app;
  app.GetClock().SetTargetFrameRate(30);
  // The build list has to be set before the load, since index 0 refers to its first entry.
  app.Scenes().SetBuildList({{"Demo", Demo::BuildDemoScene}});
  app.Scenes().LoadSceneNow(0);
  return Engine::Platform::Run(app, commandLine.options);
}
