// The game: a window on SDL2 and GL ES, real sound and rumble, progress in the user's data folder.
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/haptics/sdl/SdlHaptics.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"
#include "game/shell/RunSetup.h"

int main(int argc, char** argv) {
  const std::span<const char* const> arguments(const_cast<const char* const*>(argv) + 1,
                                               static_cast<size_t>(argc > 0 ? argc - 1 : 0));
  const Tavrin::GameCommandLine game = Tavrin::ParseGameCommandLine(arguments);
  if (!game.error.empty()) {
    std::fprintf(stderr, "tavrin: %s (try --help)\n", game.error.c_str());
    return 2;
  }
  const Engine::Platform::CommandLine commandLine = Engine::Platform::ParseCommandLine(game.remaining, {});
  if (!commandLine.Ok()) {
    std::fprintf(stderr, "tavrin: %s (try --help)\n", commandLine.error.c_str());
    return 2;
  }
  if (commandLine.showHelp) {
    std::fputs(Engine::Platform::HelpText("tavrin").c_str(), stdout);
    std::fputs(Tavrin::GameHelpText().c_str(), stdout);
    return 0;
  }

  Engine::Application app;
  const Tavrin::RunSetupResult setup = Tavrin::SetUpRun(app, game.options, std::make_unique<Engine::SdlAudioBackend>(),
                                                        std::make_unique<Engine::SdlHaptics>());
  if (!setup.Ok()) {
    std::fprintf(stderr, "tavrin: %s\n", setup.error.c_str());
    return 1;
  }
  Engine::Platform::RunOptions options = commandLine.options;
  options.assetDirectory = setup.assetRoot.string();
  Tavrin::StartGame(app);
  return Engine::Platform::Run(app, options);
}
