#pragma once
// What a run of the game needs before its first scene: the preference store, the assets and the
// checked content, the sounds, and the switches of the command line. The app shell (windowed) and
// tests (headless) both go through here; only the audio and haptics backends differ.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/DataAssets.h"

namespace Engine {
class Application;
class AudioBackend;
class Haptics;
}  // namespace Engine

namespace Tavrin {

struct GameOptions {
  std::optional<std::filesystem::path> dataDirectory;   ///< --data-dir; else the user's data folder.
  std::optional<std::filesystem::path> assetDirectory;  ///< --assets-dir; else found next to the program.
  bool resetProgress = false;                           ///< --reset-progress: start a new game.
  bool developerMode = false;                           ///< --dev.
};

/// The game's own flags taken out of a command line; the rest is left, in order, for the window's
/// command line (engine/platform/CommandLine.h).
struct GameCommandLine {
  GameOptions options;
  std::vector<const char*> remaining;
  std::string error;  ///< Empty when understood.
};
GameCommandLine ParseGameCommandLine(std::span<const char* const> arguments);
/// The game's section of --help: a heading and a line (or two) per flag.
std::string GameHelpText();

struct RunSetupResult {
  std::string error;                   ///< Empty when the game can start; else why not (for the user).
  std::filesystem::path prefsFile;     ///< Where progress is kept.
  std::filesystem::path assetRoot;
  bool Ok() const { return error.empty(); }
};

/// Every name the item definitions and the configuration may use: the item art's templates and
/// meshes, the level pip template, and the pictures of the asset folder at root
/// ("Icons/Icon_Dulcett" is <root>/Icons/Icon_Dulcett.png).
KnownNames ContentNames(const std::filesystem::path& root);

/// Installs every run-wide service on app. audio and haptics are the backends to play through.
/// Broken content stops here with every problem in error (file and field named).
RunSetupResult SetUpRun(Engine::Application& app, const GameOptions& options,
                        std::unique_ptr<Engine::AudioBackend> audio, std::unique_ptr<Engine::Haptics> haptics);

/// Builds the scene list (start, splash, stages) on app and loads the start scene.
void StartGame(Engine::Application& app);

}  // namespace Tavrin
