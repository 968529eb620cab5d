/*
 * Starts a stage from a preferences store held in memory and checks what the player, its cart and
 * the camera rig take over from it. A test may first write a saved player, then starts the stage,
 * which creates the managers, the player and the rig and steps the world until the flow reports
 * its start as done. The saved levels must come out as stats and as the cart's layout, and the
 * saved position as the place of both player and rig.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/MemoryPrefsStore.h"
#include "game/data/GameContent.h"
#include "game/data/GameProgressData.h"
#include "game/data/PlayerInfoData.h"
#include "game/floor/Cart.h"
#include "game/flow/InGameDataManager.h"
#include "game/player/CameraMover.h"
#include "game/player/CameraRigBuilder.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/LogCapture.h"

namespace Tavrin::Testing {
namespace {

using Engine::Vector3;

/// A stage with its managers, the player and the camera rig, started from the store's contents.
class PlayerStartTest : public ::testing::Test {
 protected:
  PlayerStartTest() {
    // The services own the store; the pointer kept here lets a test write a save into it before
    // the stage starts.
    store = &world.App().Services().Set<Engine::PrefsStore>(std::make_unique<Engine::MemoryPrefsStore>());
    world.App().Services().Set<GameContent>(std::make_unique<GameContent>());
  }

  // Must run before StartStage. The defaults fill the record first, then the three given values
  // replace theirs. The levels are stored unchecked, so a test can save values out of range, and
  // the saved flag marks stage 0 as having something to load.
  void Save(int32_t speedLevel, int32_t stackLevel, Vector3 position) {
    PlayerInfoData info;
    info.SetDeafultData();
    info.UpdateData(speedLevel, stackLevel, position);
    info.Save(*store, GameProgressData::StageKey(Const::SaveDataKey::PlayerInfo, 0));
    store->SetInt(GameProgressData::StageKey(Const::SaveDataKey::IsSaved, 0), 1);
  }

  void StartStage() {
    world.Create("GlobalDataManager").AddComponent<GlobalDataManager>().scenes = {"Stage"};
    world.Create("InGameDataManager").AddComponent<InGameDataManager>();
    PlayerLook look;
    // A place off the origin, so that keeping the scene's position can be told from a reset to
    // zero.
    look.position = {1.0f, 0.0f, 1.0f};
    player = &BuildPlayer(world.ActiveScene(), look);
    rig = &BuildCameraRig(world.ActiveScene(), &player->GetTransform()).mover;
    // The flow gets the rig before the first step of the start, so it can place the camera during
    // it.
    steering.flow->cameraMover = rig;
    ASSERT_TRUE(world.StepUntil([&] { return steering.flow->IsInitEnd(); }, 20));
    world.Step(2);
  }

  ScopedConfig config;
  Engine::Testing::TestWorld world;
  Engine::PrefsStore* store = nullptr;
  SteeringWorld steering{world};
  PlayerController* player = nullptr;
  CameraMover* rig = nullptr;
};

TEST_F(PlayerStartTest, AFreshStageKeepsTheScenePositionAndTheFreshStats) {
  Engine::Testing::LogCapture log;
  StartStage();
  EXPECT_EQ(player->GetTransform().Position(), (Vector3{1.0f, 0.0f, 1.0f}));
  EXPECT_FLOAT_EQ(player->Stat().Speed(), 200.0f);
  EXPECT_EQ(player->Stat().Stack(), 5);
  EXPECT_EQ(player->Cart()->CurLevel(), player->Cart()->levelObject[0].Get());
  EXPECT_FALSE(log.HasError("PlayerInfo0"));
}

TEST_F(PlayerStartTest, ASavedStageRestoresLevelsPositionAndTheCartLayout) {
  Save(2, 3, {4.0f, 0.0f, -3.0f});
  StartStage();
  EXPECT_EQ(player->GetTransform().Position(), (Vector3{4.0f, 0.0f, -3.0f}));
  // The rig must already stand at the player's restored place in x and z.
  EXPECT_NEAR(rig->GetTransform().Position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(rig->GetTransform().Position().z, -3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(player->Stat().Speed(), 250.0f);
  EXPECT_EQ(player->Stat().Stack(), 11);
  // The layout's index is the stack level, 3, not the capacity of 11.
  EXPECT_EQ(player->Cart()->CurLevel(), player->Cart()->levelObject[3].Get());
}

TEST_F(PlayerStartTest, TamperedSavedLevelsAreClampedWithOneLineEach) {
  Save(9, -2, {0.0f, 0.0f, 0.0f});
  // Created after the save, so the count of two covers just the lines logged while the stage
  // starts.
  Engine::Testing::LogCapture log;
  StartStage();
  // Level 9 becomes 5, giving 200 + 25 * 5 = 325; level -2 becomes 0, which leaves the stack at 5
  // and the cart at layout 0.
  EXPECT_FLOAT_EQ(player->Stat().Speed(), 200.0f + 25.0f * 5.0f);
  EXPECT_EQ(player->Stat().Stack(), 5);
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_TRUE(log.HasError("Saved PlayerInfo0 moveSpeedLevel 9 is outside 0..5; 5 is used"));
  EXPECT_TRUE(log.HasError("Saved PlayerInfo0 stackLevel -2 is outside 0..5; 0 is used"));
  EXPECT_EQ(player->Cart()->CurLevel(), player->Cart()->levelObject[0].Get());
}

}  // namespace
}  // namespace Tavrin::Testing
