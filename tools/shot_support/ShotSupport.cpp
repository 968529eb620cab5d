/*
 * Carries a screenshot tool from its command line to its exit code. ShotToolMain prepares the
 * environment and folders, then hands over to the tool's own takeAll. For each picture that
 * callback is expected to call SetUpFreshGame and then RunShot, while ReachStage is polled from
 * inside the running game. Problems go to stderr under the program's name, and finished pictures
 * are listed on stdout.
 */
#include "tools/shot_support/ShotSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/Platform.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/RunSetup.h"

namespace Tavrin::Screenshots {

// The final 0 keeps a value that is already set, so the caller's environment can still choose
// another driver. SDL reads these when it starts, so they must be set before then.
void UseOffscreenDefaults() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str(), 0);
}

std::optional<std::filesystem::path> OutputFolder(int argc, char** argv, const std::filesystem::path& fallback,
                                                  const char* program) {
  // A folder that already exists is no error.
  const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : fallback;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot make the folder %s: %s\n", program, folder.c_str(), error.message().c_str());
    return std::nullopt;
  }
  return folder;
}

std::filesystem::path ScratchDataFolder(const char* program) {
  // The process id keeps tools running side by side apart. Within one run the path stays the same,
  // so its shots share the folder.
  return std::filesystem::temp_directory_path() / (std::string(program) + "-" + std::to_string(getpid()));
}

bool SetUpFreshGame(Engine::Application& app, const std::filesystem::path& dataFolder, bool developerMode,
                    const char* program) {
  GameOptions options;
  options.dataDirectory = dataFolder;
  options.assetDirectory = TAVRIN_ASSET_DIR;
  options.developerMode = developerMode;
  // Emptied before the run is set up, so progress from the previous shot cannot show in this one.
  // The whole tree is deleted: pass only a folder the tool owns.
  std::filesystem::remove_all(dataFolder);
  std::filesystem::create_directories(dataFolder);
  const RunSetupResult setup = SetUpRun(app, options, std::make_unique<Engine::HeadlessAudioBackend>(app.GetClock()),
                                        std::make_unique<Engine::RecordingHaptics>());
  if (!setup.Ok()) std::fprintf(stderr, "%s: %s\n", program, setup.error.c_str());
  return setup.Ok();
}

// Meant to be called every frame until it returns true. It starts at most one load, remembered in
// the caller's travelling flag. An index outside the scene list gives false however often it is
// asked.
bool ReachStage(Engine::Application& app, int32_t stage, bool& travelling) {
  GlobalDataManager* global = GlobalManagerTable::GlobalDataManager();
  if (!global || stage < 0 || static_cast<size_t>(stage) >= global->scenes.size()) return false;
  if (app.Scenes().ActiveScene().Name() == global->scenes[static_cast<size_t>(stage)]) return true;
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!travelling && flow && flow->IsInitEnd()) {
    // Only ever raises the opened index: with 0 opened and stage 1 wanted it becomes 1, while a
    // higher one is left alone.
    if (global->StageData().OpenedStageIndex() < stage) global->StageData().UpdateOpenedStageIndex(stage);
    global->LoadSeceneByIndex(stage);
    travelling = true;
  }
  return false;
}

bool RunShot(Engine::Application& app, const std::filesystem::path& file, int32_t frames,
             const std::function<bool()>& ready, std::string_view problem, const char* program, WindowShape window) {
  Engine::Platform::RunOptions run;
  run.window.width = window.width;
  run.window.height = window.height;
  run.assetDirectory = TAVRIN_ASSET_DIR;
  run.screenshotPath = file.string();
  run.frames = frames;
  if (Engine::Platform::Run(app, run) != 0) return false;
  // Asked after all frames have run, so a shot whose stage never got ready counts as failed even
  // though the run itself succeeded.
  if (!ready()) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "%s: %s: %.*s\n", program, file.filename().c_str(), static_cast<int>(problem.size()),
                 problem.data());
    return false;
  }
  std::printf("%s\n", run.screenshotPath.c_str());
  return true;
}

int ShotToolMain(int argc, char** argv, const std::filesystem::path& fallback, const char* program,
                 const std::function<bool(const std::filesystem::path& folder, const std::filesystem::path& data)>& takeAll) {
  UseOffscreenDefaults();
  const std::optional<std::filesystem::path> folder = OutputFolder(argc, argv, fallback, program);
  if (!folder) return 1;
  const std::filesystem::path dataFolder = ScratchDataFolder(program);
  const bool ok = takeAll(*folder, dataFolder);
  // With an error code, a failed clean-up neither throws nor changes the exit code.
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
  return ok ? 0 : 1;
}

}  // namespace Tavrin::Screenshots
