// Takes pictures of the first stage as a player sees it: at the start and after some of its coin
// places are bought, in an offscreen window, one run of the game per picture.
//   stage_screenshots [output folder]
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/shell/RunSetup.h"
#include "tools/shot_support/ShotSupport.h"
#include "tools/stage_screenshots/UnlockDirector.h"

namespace {

constexpr const char* kProgram = "stage_screenshots";

struct Shot {
  const char* file;
  int32_t unlocks;          ///< Coin places bought before the picture.
  Engine::Vector3 parkAt;   ///< Where the player (and so the camera) is. [m]
};

constexpr Shot kShots[] = {
    {"stage-start.png", 0, {-2.0f, 0.0f, 5.0f}},
    {"stage-after-4-unlocks.png", 4, {-4.5f, 0.0f, 9.5f}},
    {"stage-after-8-unlocks.png", 8, {3.0f, 0.0f, 15.0f}},
    {"stage-after-13-unlocks.png", 13, {2.0f, 0.0f, 6.0f}},
    {"stage-cafe-open.png", 22, {14.0f, 0.0f, 6.5f}},
};

constexpr int32_t kStartFrames = 150;     ///< The start scene, the splash and the stage's opening.
constexpr int32_t kFramesPerUnlock = 150;  ///< Paying, the opening, the camera's trip there and back.
constexpr int32_t kStockingFrames = 1100;  ///< A shelf and a table pad for each of up to eight tables.

bool TakeShot(const Shot& shot, const std::filesystem::path& folder, const std::filesystem::path& dataFolder) {
  Engine::Application app;
  if (!Tavrin::Screenshots::SetUpFreshGame(app, dataFolder, false, kProgram)) return false;
  Tavrin::StartGame(app);

  Engine::GameObject& directorObject = app.Scenes().ActiveScene().CreateGameObject("UnlockDirector");
  auto& director = directorObject.AddComponent<Tavrin::Screenshots::UnlockDirector>();
  director.unlocks = shot.unlocks;
  director.parkAt = shot.parkAt;
  app.KeepAcrossScenes(directorObject);

  Engine::Platform::RunOptions run;
  run.assetDirectory = TAVRIN_ASSET_DIR;
  run.screenshotPath = (folder / shot.file).string();
  run.frames = kStartFrames + kFramesPerUnlock * shot.unlocks + kStockingFrames;
  const int result = Engine::Platform::Run(app, run);
  if (result != 0) return false;
  if (!director.Done()) {
    std::fprintf(stderr, "%s: %s: the unlocks did not finish in %d frames\n", kProgram, shot.file, run.frames);
    return false;
  }
  std::printf("%s\n", run.screenshotPath.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Tavrin::Screenshots::UseOffscreenDefaults();
  const auto folder = Tavrin::Screenshots::OutputFolder(argc, argv, STAGE_SCREENSHOT_DIR, kProgram);
  if (!folder) return 1;
  const std::filesystem::path dataFolder = Tavrin::Screenshots::ScratchDataFolder(kProgram);
  bool ok = true;
  for (const Shot& shot : kShots) ok = TakeShot(shot, *folder, dataFolder) && ok;
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
  return ok ? 0 : 1;
}
