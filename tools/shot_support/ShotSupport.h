#pragma once
// What the picture-taking tools share: SDL's offscreen drivers, the output folder, a game set up
// on fresh progress with the shipped assets, and a private progress folder per run.
#include <filesystem>
#include <optional>

namespace Engine {
class Application;
}

namespace Tavrin::Screenshots {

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

}  // namespace Tavrin::Screenshots
