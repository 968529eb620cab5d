#pragma once
// A started game in a headless world: the real run set-up (SQLite progress in a folder of the
// test's, the shipped assets), the real scene list from the start scene on.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/haptics/Haptics.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceFootHold.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/RunSetup.h"
#include "tests/support/TestWorld.h"

namespace Tavrin::Testing {

inline std::filesystem::path SourceAssets() {
  const char* source = std::getenv("TAVRIN_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "assets";
}

/// A started game in a headless world, its progress in folder.
struct RunningGame {
  explicit RunningGame(const std::filesystem::path& folder) {
    GameOptions options;
    options.dataDirectory = folder;
    options.assetDirectory = SourceAssets();
    auto& app = world.App();
    const RunSetupResult setup = SetUpRun(app, options, std::make_unique<Engine::HeadlessAudioBackend>(app.GetClock()),
                                          std::make_unique<Engine::RecordingHaptics>());
    EXPECT_TRUE(setup.Ok()) << setup.error;
    StartGame(app);
  }

  /// Steps until the first stage is up and restored.
  bool ReachStage() {
    return world.StepUntil([] {
      InGameFlowManager* flow = ManagerTable::InGameFlowManager();
      return flow && flow->IsInitEnd() && flow->PlayerController();
    }, 1000);
  }

  PlayerController& Player() { return *ManagerTable::InGameFlowManager()->PlayerController(); }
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
  /// Hands the player the price of the coin place of the current order and stands on it until it
  /// is bought, then steps off for a second; nullptr (with a failure) when that does not work.
  CoinPlace* BuyNextCoinPlace() {
    InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
    CoinPlace* next = nullptr;
    for (CoinPlace* place : flow.CoinPlaces()) {
      if (place->Order() == flow.CoinPlaceOrder() && !place->IsBought()) next = place;
    }
    if (!next) {
      ADD_FAILURE() << "no coin place of order " << flow.CoinPlaceOrder();
      return nullptr;
    }
    flow.AddMoney(next->NeedMoneyCount());
    StandOn(*next->GetGameObject().GetComponentInChildren<CoinPlaceFootHold>(true), 0.0f);
    if (!world.StepUntil([next] { return next->IsBought(); }, 900)) {
      ADD_FAILURE() << next->GetGameObject().Name() << " took " << next->NowMoney() << " of " << next->NeedMoneyCount();
      return nullptr;
    }
    Player().GetTransform().SetPosition({0.0f, 0.0f, 4.5f});
    world.StepSeconds(1.0f);
    return next;
  }

  Engine::Testing::TestWorld world;
};

}  // namespace Tavrin::Testing
