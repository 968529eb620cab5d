// The whole road of goods in the first stage, from a cold start through the splash: the player
// takes items at a shelf pad, puts them on a table at its pad, the records count them, and a save
// and a restart bring the stock, the position and the levels back.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/data/GameProgressData.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/Shelf.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/RunSetup.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;
using Tavrin::Testing::RunningGame;

namespace {

class StoreRoadTest : public ::testing::Test {
 protected:
  Engine::Testing::AssetFolder folder;  // Only its outside folder is used, as the data directory.
};

TEST_F(StoreRoadTest, ShelfToTableAndBackAfterARestart) {
  const std::filesystem::path data = folder.Outside() / "data";
  {
    RunningGame game(data);
    ASSERT_TRUE(game.ReachStage());
    // No customers in this test: only the player moves goods.
    ManagerTable::CustomerSpawnManager()->GetGameObject().SetActive(false);
    for (CustomerAI* customer : game.world.App().FindObjectsOfType<CustomerAI>()) customer->GetGameObject().SetActive(false);
    EXPECT_EQ(game.world.App().Scenes().ActiveScene().Name(), "Stage1");
    Table& table = game.Find<Table>("Table0");
    EXPECT_TRUE(table.IsOpened());  // startTableCount = 1 opened it.
    Shelf& shelf = game.Find<Shelf>("ShelfDulcett");
    ASSERT_TRUE(shelf.GetGameObject().ActiveSelf());
    const int32_t shelfStock = shelf.GetObjectCount();
    ASSERT_GT(shelfStock, 4);

    game.StandOn(game.Find<ShelfFootHold>("ShelfDulcettPad"), 2.0f);
    EXPECT_EQ(game.Player().GetOnHandCount(), 4);  // The capacity at level 0.
    EXPECT_TRUE(game.Player().IsFull());
    EXPECT_EQ(shelf.GetObjectCount(), shelfStock - 4);

    game.StandOn(game.Find<TableFootHold>("Table0Pad"), 2.0f);
    EXPECT_EQ(game.Player().GetOnHandCount(), 0);
    EXPECT_EQ(table.Stoage().GetObjectCount(), 4);
    ASSERT_NE(table.Stoage().MyData(), nullptr);
    EXPECT_EQ(table.Stoage().MyData()->ProductionCount(), 4);

    game.Player().GetTransform().SetPosition({1.5f, 0.0f, 4.0f});
    game.world.Step();
    game.world.App().SetPaused(true);  // Going to the background saves.
    game.world.App().Quit();
  }
  {
    RunningGame game(data);
    ASSERT_TRUE(game.ReachStage());
    ManagerTable::CustomerSpawnManager()->GetGameObject().SetActive(false);
    game.world.Step(2);
    Table& table = game.Find<Table>("Table0");
    EXPECT_TRUE(table.IsOpened());
    EXPECT_EQ(table.Stoage().GetObjectCount(), 4);
    const Engine::Vector3 position = game.Player().GetTransform().Position();
    EXPECT_NEAR(position.x, 1.5f, 0.05f);
    EXPECT_NEAR(position.z, 4.0f, 0.05f);
    EXPECT_EQ(ManagerTable::InGameFlowManager()->Money(), 20);
  }
}

TEST_F(StoreRoadTest, CustomersWalkFromTheStreetIntoTheShop) {
  RunningGame game(folder.Outside() / "data");
  ASSERT_TRUE(game.ReachStage());
  const bool inside = game.world.StepUntil([&] {
    for (CustomerAI* customer : game.world.App().FindObjectsOfType<CustomerAI>()) {
      if (customer->GetTransform().Position().z > 3.0f) return true;
    }
    return false;
  }, 1500);
  EXPECT_TRUE(inside) << "no customer got past the doorway in 30 s";
}

}  // namespace
