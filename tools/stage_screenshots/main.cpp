// Takes pictures of the stages as a player sees them: at the start and after some of their coin
// places are bought, in an offscreen window, one run of the game per picture.
//   stage_screenshots [output folder]
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/shell/RunSetup.h"
#include "tools/shot_support/ShotSupport.h"
#include "tools/stage_screenshots/UnlockDirector.h"

namespace {

constexpr const char* kProgram = "stage_screenshots";

struct Shot {
  const char* file;
  int32_t stage;           ///< Stage index.
  int32_t unlocks;         ///< Coin places bought before the picture.
  Engine::Vector3 parkAt;  ///< Where the player (and so the camera) is. [m]
  int32_t stockingFrames;  ///< A shelf and a table pad for each open table.
};

constexpr Shot kShots[] = {
    {"stage-start.png", 0, 0, {-2.0f, 0.0f, 5.0f}, 1100},
    {"stage-after-4-unlocks.png", 0, 4, {-4.5f, 0.0f, 9.5f}, 1100},
    {"stage-after-8-unlocks.png", 0, 8, {3.0f, 0.0f, 15.0f}, 1100},
    {"stage-after-13-unlocks.png", 0, 13, {2.0f, 0.0f, 6.0f}, 1100},
    {"stage-cafe-open.png", 0, 22, {14.0f, 0.0f, 6.5f}, 1100},
    {"stage2-start.png", 1, 0, {-4.0f, 0.0f, 5.5f}, 1100},
    {"stage2-midway.png", 1, 8, {0.0f, 0.0f, 8.0f}, 1100},
    {"stage2-complete.png", 1, 16, {13.0f, 0.0f, 7.0f}, 1700},
};

constexpr int32_t kStartFrames = 150;      ///< The start scene, the splash and the stage's opening.
constexpr int32_t kTravelFrames = 120;     ///< Stage 1 starting, then the curtain to another stage.
constexpr int32_t kFramesPerUnlock = 150;  ///< Paying, the opening, the camera's trip there and back.

bool TakeShot(const Shot& shot, const std::filesystem::path& folder, const std::filesystem::path& dataFolder) {
  Engine::Application app;
  if (!Tavrin::Screenshots::SetUpFreshGame(app, dataFolder, false, kProgram)) return false;
  Tavrin::StartGame(app);

  Engine::GameObject& directorObject = app.Scenes().ActiveScene().CreateGameObject("UnlockDirector");
  auto& director = directorObject.AddComponent<Tavrin::Screenshots::UnlockDirector>();
  director.stage = shot.stage;
  director.unlocks = shot.unlocks;
  director.parkAt = shot.parkAt;
  app.KeepAcrossScenes(directorObject);

  const int32_t frames =
      kStartFrames + (shot.stage > 0 ? kTravelFrames : 0) + kFramesPerUnlock * shot.unlocks + shot.stockingFrames;
  return Tavrin::Screenshots::RunShot(
      app, folder / shot.file, frames, [&] { return director.Done(); }, "the unlocks did not finish in time", kProgram);
}

}  // namespace

int main(int argc, char** argv) {
  return Tavrin::Screenshots::ShotToolMain(argc, argv, STAGE_SCREENSHOT_DIR, kProgram,
                                           [](const std::filesystem::path& folder, const std::filesystem::path& data) {
                                             bool ok = true;
                                             for (const Shot& shot : kShots) ok = TakeShot(shot, folder, data) && ok;
                                             return ok;
                                           });
}
