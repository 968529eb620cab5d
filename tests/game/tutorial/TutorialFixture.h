#pragma once
// A stage with the popups, a camera rig, one coin place and a tutorial built by the stage
// builder, on the store-floor test world (memory store, player, joystick).
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceBuilder.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/CameraRigBuilder.h"
#include "game/player/JoyStick.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialBuilder.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialMapArrow.h"
#include "game/ui/PopupBuilders.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupTutorialText.h"
#include "engine/ui/Text.h"
#include "tests/support/StoreWorld.h"

namespace Tavrin::Testing {

class TutorialFixture : public StoreWorld {
 protected:
  static constexpr float Delay = 2.0f;  ///< Far longer than the hide animations.

  static TutorialPointLayout Point(TutorialType type, Engine::Vector3 position, std::string text,
                                   float distance = 1.0f) {
    TutorialPointLayout point;
    point.type = type;
    point.position = position;
    point.text = std::move(text);
    point.distance = distance;
    point.arrowYPosition = 3.0f;
    return point;
  }

  /// Normal play logs nothing.
  void TearDown() override {
    if (expectErrors) return;
    for (const std::string& line : log.Errors()) ADD_FAILURE() << "unexpected error: " << line;
  }

  /// Builds the stage with these points; a Coinplace point gets the stage's coin place.
  void Build(std::vector<TutorialPointLayout> points, bool ignore = false) {
    BuildStage([&] {
      Engine::Scene& scene = world.ActiveScene();
      popups = BuildPopupController(scene).controller;
      CameraRigLook look;
      CameraRig rig = BuildCameraRig(scene, &player->GetTransform(), look);
      flow->cameraMover = &rig.mover;
      CoinPlaceLayout placeLayout;
      placeLayout.name = "CoinPlace_Tutorial";
      placeLayout.type = CoinPlaceType::CreateTable;
      placeLayout.price = 10;
      placeLayout.position = {4.0f, 0.0f, 4.0f};
      coinPlace = &BuildCoinPlace(scene, placeLayout).place;
      for (TutorialPointLayout& point : points) {
        if (point.type == TutorialType::Coinplace) point.coinPlace = coinPlace;
      }
      TutorialLayout layout;
      layout.points = points;
      layout.delay = Delay;
      layout.moveCameraDuration = 0.5f;
      layout.isIgnoreTuto = ignore;
      const BuiltTutorial built = BuildTutorial(scene, layout, &rig.mover, player);
      tutorial = &built.manager;
      mapArrow = &built.mapArrow;
      playerArrow = built.playerArrow;
    });
    ASSERT_TRUE(world.StepUntil([this] { return tutorial->IsEndInit(); }, 50));
    world.Step(2);
  }

  /// Saves, throws the stage away and builds it again with the same points.
  void Restart(const std::vector<TutorialPointLayout>& points) {
    Save();
    TearDownStage();
    Build(points);
  }

  /// Steps until the tutorial leaves point index (hide animations, text, pause); false if not.
  bool StepPast(int32_t index, float seconds = 10.0f) {
    return world.StepUntil([this, index] { return tutorial->CurIndex() > index; },
                           static_cast<int>(seconds / world.FrameTime()));
  }

  void PutPlayerAt(Engine::Vector3 position) { player->GetTransform().SetPosition(position); }

  bool TextOpen() const { return popups->IsOpenedPopup(Const::Popup::TutoText); }
  std::string ShownText() const {
    const auto* text = dynamic_cast<const PopupTutorialText*>(popups->GetPopupByKey(Const::Popup::TutoText));
    return text ? text->contents->GetText() : std::string();
  }
  int32_t SavedIndex() const { return global->GetTutorialData().Index(); }

  bool expectErrors = false;
  PopupController* popups = nullptr;
  CoinPlace* coinPlace = nullptr;
  TutorialManager* tutorial = nullptr;
  TutorialMapArrow* mapArrow = nullptr;
  TutorialArrow* playerArrow = nullptr;
};

}  // namespace Tavrin::Testing
