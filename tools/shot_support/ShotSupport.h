#pragma once
// What the picture-taking tools share: SDL's offscreen drivers, the output folder, a game set up
// on fresh progress with the shipped assets, and a private progress folder per run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace Engine {
class Application;
}

namespace Tavrin::Screenshots {

/// A window size in points.
struct WindowShape {
  int32_t width = 540;
  int32_t height = 960;
};
/// The window shapes the game is checked on: the portrait default, a phone-like portrait window,
/// a landscape window and a fullscreen desktop.
inline constexpr WindowShape WindowShapes[] = {{540, 960}, {720, 1280}, {1280, 720}, {1920, 1080}};

/// The offscreen video and dummy audio drivers and a runtime folder, unless the caller set others.
void UseOffscreenDefaults();
/// The folder named on the command line, else fallback, created; nothing (after a message on
/// stderr naming program) when it cannot be made.
std::optional<std::filesystem::path> OutputFolder(int argc, char** argv, const std::filesystem::path& fallback,
                                                  const char* program);
/// A progress folder of this run of program, in the temporary folder.
std::filesystem::path ScratchDataFolder(const char* program);
/// Sets the game up on an emptied dataFolder with the shipped assets, headless sound and rumble;
/// false (after a message naming program) when it cannot start.
bool SetUpFreshGame(Engine::Application& app, const std::filesystem::path& dataFolder, bool developerMode,
                    const char* program);

/// True once the scene of stage index runs. Until then, as soon as the first stage is up, it
/// marks that stage bought and starts the change to it (travelling remembers that it has).
bool ReachStage(Engine::Application& app, int32_t stage, bool& travelling);

/// Runs frames of the game in an offscreen window of the given shape and writes the last one to
/// file; false when the run fails or, after it, ready() does not hold (problem then goes to
/// stderr). Prints the file's path on success.
bool RunShot(Engine::Application& app, const std::filesystem::path& file, int32_t frames,
             const std::function<bool()>& ready, std::string_view problem, const char* program,
             WindowShape window = {});
/// A picture tool's main: the offscreen defaults, the output folder (argv[1] or fallback) and a
/// scratch progress folder, removed afterwards, for takeAll. The exit code.
int ShotToolMain(int argc, char** argv, const std::filesystem::path& fallback, const char* program,
                 const std::function<bool(const std::filesystem::path& folder, const std::filesystem::path& data)>& takeAll);

}  // namespace Tavrin::Screenshots
