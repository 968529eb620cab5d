#pragma once
// A started game in a headless world: the real run set-up (SQLite progress in a folder of the
// test's, the shipped assets), the real scene list from the start scene on, and the moves of a
// scripted player: standing on pads, buying the next coin place, travelling to another stage.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/haptics/Haptics.h"
#include "game/floor/Counter.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceFootHold.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/Curatin.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/RunSetup.h"
#include "tests/game/stages/TestStageAssets.h"
#include "tests/support/TestWorld.h"

namespace Tavrin::Testing {

/// A started game in a headless world, its progress in folder, its content from assets.
struct RunningGame {
  explicit RunningGame(const std::filesystem::path& folder, const std::filesystem::path& assets = SourceAssets()) {
    GameOptions options;
    options.dataDirectory = folder;
    options.assetDirectory = assets;
    auto& app = world.App();
    const RunSetupResult setup = SetUpRun(app, options, std::make_unique<Engine::HeadlessAudioBackend>(app.GetClock()),
                                          std::make_unique<Engine::RecordingHaptics>());
    EXPECT_TRUE(setup.Ok()) << setup.error;
    StartGame(app);
  }

  /// The running scene is the stage's and its flow manager has restored it.
  static bool StageIsUp() {
    InGameFlowManager* flow = ManagerTable::InGameFlowManager();
    return flow && flow->IsInitEnd() && flow->PlayerController() && flow->PlayerController()->IsPositionRestored();
  }
  /// Steps until the first stage is up and restored.
  bool ReachStage() { return world.StepUntil(StageIsUp, 1000); }
  /// Steps until the scene of stage index is running, restored and uncovered by the curtain
  /// (after a stage change began).
  bool ReachStage(int32_t index) {
    return world.StepUntil(
        [&] {
          const GlobalDataManager* global = GlobalManagerTable::GlobalDataManager();
          const Curatin* curtain = GlobalManagerTable::Curatin();
          return world.App().Scenes().ActiveScene().Name() == global->scenes[static_cast<size_t>(index)] &&
                 StageIsUp() && &ManagerTable::InGameFlowManager()->GetScene() == &world.App().Scenes().ActiveScene() &&
                 !(curtain && curtain->GetGameObject().ActiveSelf());
        },
        1000);
  }
  /// Changes to stage index (bought or not) as its enter button does, and waits until it is up.
  bool TravelTo(int32_t index) {
    GlobalManagerTable::GlobalDataManager()->LoadSeceneByIndex(index);
    return ReachStage(index);
  }

  PlayerController& Player() { return *ManagerTable::InGameFlowManager()->PlayerController(); }
  InGameFlowManager& Flow() { return *ManagerTable::InGameFlowManager(); }
  template <typename T>
  T& Find(std::string_view name) {
    for (T* candidate : world.App().FindObjectsOfType<T>(true)) {
      if (candidate->GetGameObject().Name() == name) return *candidate;
    }
    ADD_FAILURE() << "no " << name;
    return *world.App().FindObjectOfType<T>(true);
  }
  void StandOn(const Engine::Component& pad, float seconds) {
    Player().GetTransform().SetPosition(pad.GetTransform().Position());
    world.StepSeconds(seconds);
  }
  /// Stands on the pad until done holds, at most seconds of game time.
  bool StandUntil(const Engine::Component& pad, float seconds, const std::function<bool()>& done) {
    Player().GetTransform().SetPosition(pad.GetTransform().Position());
    return world.StepUntil(done, static_cast<int32_t>(seconds / world.FrameTime()));
  }

  static CoinPlaceFootHold& PadOf(CoinPlace& place) {
    return *place.GetGameObject().GetComponentInChildren<CoinPlaceFootHold>(true);
  }
  /// The coin place showing for the current order, or nullptr.
  CoinPlace* NextCoinPlace() {
    for (CoinPlace* place : Flow().CoinPlaces()) {
      if (place->Order() == Flow().CoinPlaceOrder() && !place->IsBought()) return place;
    }
    return nullptr;
  }
  /// Hands the player the price of the next coin place and stands on it until it is bought, then
  /// steps away to park; the place, or nullptr.
  CoinPlace* BuyNext(Engine::Vector3 park = {0.0f, 0.0f, 4.5f}) {
    CoinPlace* place = NextCoinPlace();
    if (!place) return nullptr;
    Flow().AddMoney(place->NeedMoneyCount());
    if (!StandUntil(PadOf(*place), 30.0f, [&] { return place->IsBought(); })) return nullptr;
    Player().GetTransform().SetPosition(park);
    world.StepSeconds(2.0f);
    return place;
  }

  /// Steps until a cashier works at a counter on the coin place's side of the store (x sign).
  bool CashierWorksBeside(const CoinPlace& place) {
    return world.StepUntil(
        [&] {
          for (const Counter* counter : world.App().FindObjectsOfType<Counter>()) {
            if (counter->AutoCashier() && place.GetTransform().Position().x * counter->GetTransform().Position().x > 0)
              return true;
          }
          return false;
        },
        600);
  }

  Engine::Testing::TestWorld world;
};

}  // namespace Tavrin::Testing
