/*
 * Runs the whole game on a data folder of the test's own and checks how the flow manager opens
 * tables, keeps money in range and treats saved or missing progress. Each test first brings the
 * game to its stage with ReachStage and only then fetches the managers from their tables. The
 * saved-stage test writes its store before the game starts, so that the game loads it.
 */
#include <gtest/gtest.h>

#include "engine/prefs/SqlitePrefsStore.h"
#include "game/data/GameProgressData.h"
#include "game/floor/Table.h"
#include "game/flow/CoinPlace.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/LogCapture.h"

using namespace Tavrin;
using Tavrin::Testing::RunningGame;

namespace {

class FlowManagerTest : public ::testing::Test {
 protected:
  Engine::Testing::AssetFolder folder;
  std::filesystem::path Data() const { return folder.Outside() / "data"; }
};

TEST_F(FlowManagerTest, FreshStageOpensItsFirstTableAndShowsTheFirstCoinPlace) {
  RunningGame game(Data());
  ASSERT_TRUE(game.ReachStage());
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  EXPECT_EQ(flow.OpenedTableIndex(), 0);
  EXPECT_EQ(flow.CoinPlaceOrder(), 1);
  EXPECT_EQ(flow.Money(), 20);
  for (CoinPlace* place : flow.CoinPlaces()) {
    EXPECT_EQ(place->GetGameObject().ActiveSelf(), place->Order() == 1) << place->GetGameObject().Name();
  }
  EXPECT_TRUE(game.Find<Table>("Table0").IsOpened());
  EXPECT_FALSE(game.Find<Table>("Table1").IsOpened());
}

TEST_F(FlowManagerTest, MoneyNeverGoesBelowZeroNorOverflows) {
  RunningGame game(Data());
  ASSERT_TRUE(game.ReachStage());
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  GlobalDataManager& data = *GlobalManagerTable::GlobalDataManager();
  PlayerInfoData& record = data.GameProgressData()->GetPlayerInfoData();

  // Moved so that the record shows whether a money change copied the position: x stays 0 after
  // AddMoney(0) and becomes 2 after SubMoney.
  game.Player().GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
  flow.AddMoney(0);  // Nothing at all: not even the player's position is copied.
  EXPECT_EQ(flow.Money(), 20);
  EXPECT_EQ(record.GetPlayerPos().x, 0.0f);

  // 20 - 25 would be -5; both the flow manager and the saved record must stop at 0.
  flow.SubMoney(25);
  EXPECT_EQ(flow.Money(), 0);
  EXPECT_EQ(record.Money(), 0);
  EXPECT_NEAR(record.GetPlayerPos().x, 2.0f, 1e-4f);

  // From 0, the first call gives 2147483000. The second would reach 4294966000, more than an
  // int32_t holds, so the sum must stop at 2147483647.
  flow.AddMoney(2147483000);
  flow.AddMoney(2147483000);
  EXPECT_EQ(flow.Money(), 2147483647);
}

TEST_F(FlowManagerTest, SavedStageWithNoOpenTableOpensNone) {
  {
    std::filesystem::create_directories(Data());
    // The store lives in this inner block, so it is closed before the game opens the same file.
    auto store = Engine::SqlitePrefsStore::Open(Data() / "prefs.sqlite3");
    store->SetInt("IsSaved0", 1);
    store->SetString("OpenTableData0", R"({"openedTableCount":-1})");
    store->SetString("PlayerInfo0", R"({"moveSpeedLevel":99,"stackLevel":-3,"money":-50,"x":0,"y":0,"z":0})");
    store->Flush();
  }
  // Created before the game, because the error about the saved money is logged while the game
  // loads.
  Engine::Testing::LogCapture capture;
  RunningGame game(Data());
  ASSERT_TRUE(game.ReachStage());
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  EXPECT_TRUE(capture.HasError("Saved PlayerInfo0 money -50"));
  EXPECT_EQ(flow.OpenedTableIndex(), -1);
  EXPECT_FALSE(game.Find<Table>("Table0").IsOpened());
  // Tampered values come back into their ranges.
  EXPECT_EQ(flow.Money(), 0);
  // The saved 99 comes down to the top level, 5, and the saved -3 goes up to 0.
  EXPECT_EQ(flow.PlayerMoveSpeedLevel(), 5);
  EXPECT_EQ(flow.PlayerStackLevel(), 0);
}

TEST_F(FlowManagerTest, AStageWithoutProgressDoesNotStartAndDoesNotCrash) {
  RunningGame game(Data());
  ASSERT_TRUE(game.ReachStage());
  // Set after the first stage is running and before the next scene loads, so only the new stage
  // meets the missing index.
  GlobalManagerTable::GlobalDataManager()->curStageIndex = 7;  // A stage the list does not have.
  Engine::Testing::LogCapture capture;
  game.world.App().Scenes().LoadScene("Stage1");
  game.world.Step(5);
  // Fetched again after the load, since a pointer from before it would belong to the previous
  // stage.
  EXPECT_FALSE(ManagerTable::InGameFlowManager()->IsInitEnd());
  EXPECT_TRUE(capture.HasError("Stage 7 has no progress"));
}

}  // namespace
