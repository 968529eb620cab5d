// The game: a window on SDL2 and GL ES, real sound and rumble, progress in the user's data folder.
// Exit codes: 0 after a clean run (or --help, --version), 1 when the run could not start or
// failed, 2 for a command line it does not understand.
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

namespace {

std::string Usage() { return Engine::Platform::HelpText("tavrin", Tavrin::GameHelpText()); }

/// What is wrong with the command line, then the usage, on stderr.
int Refuse(const std::string& error) {
  std::fprintf(stderr, "tavrin: %s\n\n%s", error.c_str(), Usage().c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<const char* const> arguments(const_cast<const char* const*>(argv) + 1,
                                               static_cast<size_t>(argc > 0 ? argc - 1 : 0));
  const Tavrin::GameCommandLine game = Tavrin::ParseGameCommandLine(arguments);
  if (!game.error.empty()) return Refuse(game.error);
  const Engine::Platform::CommandLine commandLine = Engine::Platform::ParseCommandLine(game.remaining, {});
  if (!commandLine.Ok()) return Refuse(commandLine.error);
  if (commandLine.showHelp) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (commandLine.showVersion) {
    std::puts("tavrin " TAVRIN_VERSION);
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
  options.window.iconFile = (setup.assetRoot / "Icons" / "App.png").string();
  Tavrin::StartGame(app);
  return Engine::Platform::Run(app, options);
}
