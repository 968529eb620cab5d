// Takes a picture of every popup of the offices, the settings, the stages (in each state of its
// slots) and the test panel over the running stage, in an offscreen window of each shape the game
// is checked on (a folder per shape), one run of the game per picture.
//   popup_screenshots [output folder]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/agents/StaffBuilders.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/shell/RunSetup.h"
#include "game/stages/GameStages.h"
#include "game/stages/ShellScenes.h"
#include "game/ui/PopupBase.h"
#include "game/ui/PopupBuilders.h"
#include "game/ui/PopupController.h"
#include "game/ui/StagePopups.h"
#include "tools/popup_screenshots/ScreenshotDirector.h"
#include "tools/shot_support/ShotSupport.h"

namespace {

using Tavrin::Screenshots::Shot;

constexpr const char* kProgram = "popup_screenshots";

constexpr int32_t kFrames = 150;      ///< Five seconds of the game at 1/30 s a frame.
constexpr int32_t kTravelFrames = 60;  ///< The curtain down and up again, for a shot in another stage.
constexpr int32_t kPopupFrames = 24;  ///< The popup opens this many frames before the picture.

/// The stage popup's slots as the first stage offers them.
Tavrin::StagePopupLayout StageSlots() {
  Tavrin::StagePopupLayout layout;
  layout.stages = {{"Stage 1", 0, false, "The chocolate store"}, {"Stage 2", 5000, false}, {"", 0, true}};
  return layout;
}

/// Gives the stage a staff roster, unless it has one, so the staff office has rows to show.
void AddRosterIfMissing(Engine::Scene& scene) {
  for (const Tavrin::StaffManager* roster : scene.App().FindObjectsOfType<Tavrin::StaffManager>(true)) {
    if (&roster->GetScene() == &scene) return;
  }
  Tavrin::StaffManagerLayout layout;
  layout.position = {-8.0f, 0.0f, 12.0f};
  layout.spawnPositions = {{-8.0f, 0.0f, 12.0f}, {-7.0f, 0.0f, 12.0f}, {-6.0f, 0.0f, 12.0f}};
  Tavrin::BuildStaffManager(scene, layout);
}

/// Adds the stage popups to the popup layer the stage built, unless it already has them. Runs
/// inside the scene's construction batch, so the popup controller registers them when it wakes.
void AddPopupsIfMissing(Engine::Scene& scene) {
  for (Tavrin::PopupController* controller : scene.App().FindObjectsOfType<Tavrin::PopupController>(true)) {
    if (&controller->GetScene() != &scene) continue;
    Engine::GameObject& object = controller->GetGameObject();
    for (const Tavrin::PopupBase* popup : object.GetComponentsInChildren<Tavrin::PopupBase>(true)) {
      if (popup->Key() == Tavrin::Const::Popup::UpgradePlayer) return;
    }
    Tavrin::PopupLayer layer;
    layer.canvas = object.GetComponent<Engine::Canvas>();
    layer.root = object.GetComponent<Engine::RectTransform>();
    layer.controller = controller;
    Tavrin::AddStagePopups(layer, StageSlots());
    return;
  }
  std::fprintf(stderr, "popup_screenshots: the stage has no popup controller\n");
}

bool TakeShot(Shot shot, Tavrin::Screenshots::WindowShape window, const std::filesystem::path& folder,
              const std::filesystem::path& dataFolder) {
  Engine::Application app;
  if (!Tavrin::Screenshots::SetUpFreshGame(app, dataFolder, Tavrin::Screenshots::NeedsDeveloperMode(shot), kProgram)) {
    return false;
  }
  std::vector<Tavrin::StageScene> stages = Tavrin::GameStages(*app.Services().Find<Tavrin::StageContent>());
  for (Tavrin::StageScene& stage : stages) {
    stage.build = [build = stage.build](Engine::Scene& scene) {
      build(scene);
      AddRosterIfMissing(scene);
      AddPopupsIfMissing(scene);
    };
  }
  app.GetClock().SetTargetFrameRate(30);
  app.Scenes().SetBuildList(Tavrin::MakeSceneList(stages));
  app.Scenes().LoadSceneNow(0);

  Engine::GameObject& directorObject = app.Scenes().ActiveScene().CreateGameObject("ScreenshotDirector");
  auto& director = directorObject.AddComponent<Tavrin::Screenshots::ScreenshotDirector>();
  director.shot = shot;
  const int32_t frames = kFrames + (Tavrin::Screenshots::StageOf(shot) > 0 ? kTravelFrames : 0);
  director.openFrame = static_cast<uint64_t>(frames - kPopupFrames);
  app.KeepAcrossScenes(directorObject);

  return Tavrin::Screenshots::RunShot(
      app, folder / Tavrin::Screenshots::FileName(shot), frames, [&] { return director.Opened(); },
      "the stage was not ready for the popup", kProgram, window);
}

}  // namespace

int main(int argc, char** argv) {
  return Tavrin::Screenshots::ShotToolMain(
      argc, argv, POPUP_SCREENSHOT_DIR, kProgram, [](const std::filesystem::path& folder, const std::filesystem::path& data) {
        bool ok = true;
        for (const Tavrin::Screenshots::WindowShape window : Tavrin::Screenshots::WindowShapes) {
          // One folder per window shape: 540x960/, 1280x720/, ...
          const std::filesystem::path shapeFolder =
              folder / (std::to_string(window.width) + "x" + std::to_string(window.height));
          std::filesystem::create_directories(shapeFolder);
          for (const Shot shot :
               {Shot::Stage, Shot::PlayerOffice, Shot::PlayerOfficeToast, Shot::StaffOffice, Shot::StaffOfficeHired,
                Shot::Settings, Shot::Stages, Shot::StagesBought, Shot::StagesInStageTwo, Shot::TestPanel}) {
            ok = TakeShot(shot, window, shapeFolder, data) && ok;
          }
        }
        return ok;
      });
}
