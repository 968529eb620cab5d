// Takes pictures of the first stage as a player sees it: at the start and after some of its coin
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

  const int32_t frames = kStartFrames + kFramesPerUnlock * shot.unlocks + kStockingFrames;
  return Tavrin::Screenshots::RunShot(app, folder / shot.file, frames, [&] { return director.Done(); },
                                      "the unlocks did not finish in time", kProgram);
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
