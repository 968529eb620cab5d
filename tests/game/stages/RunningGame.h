#pragma once
// A started game in a headless world: the real run set-up (SQLite progress in a folder of the
// test's, the shipped assets), the real scene list from the start scene on.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/haptics/Haptics.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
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

  /// Steps until the first stage is up and restored.
  bool ReachStage() {
    return world.StepUntil([] {
      InGameFlowManager* flow = ManagerTable::InGameFlowManager();
      return flow && flow->IsInitEnd() && flow->PlayerController() && flow->PlayerController()->IsPositionRestored();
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

  Engine::Testing::TestWorld world;
};

}  // namespace Tavrin::Testing
