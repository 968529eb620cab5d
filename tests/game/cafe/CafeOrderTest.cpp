// The cafe of the shipped stage 1 opens in an order that lets it work: the machine station comes
// before the cafe counter, so that when customers start buying cups, cups can be made.
#include <gtest/gtest.h>

#include "game/cafe/CafeController.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

namespace Tavrin::Testing {
namespace {

TEST(CafeOrderTest, TheMachineStationOpensBeforeTheCafeCounterSellsCups) {
  Engine::Testing::AssetFolder folder;
  RunningGame game(folder.Outside() / "data");
  ASSERT_TRUE(game.ReachStage());
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  const Table& cupTable = game.Find<Table>("HotChocoDisplayTable");
  bool counterOpened = false;
  while (!flow.IsOpenedUI() && !counterOpened) {
    const CoinPlace* bought = game.BuyNext();
    ASSERT_NE(bought, nullptr);
    counterOpened = bought->Type() == CoinPlaceType::CafeCounter;
  }
  ASSERT_TRUE(counterOpened);
  EXPECT_TRUE(cupTable.IsOpened());
  EXPECT_TRUE(ManagerTable::CafeController()->CafeMachineData()->IsOpen())
      << "customers buy cups that no machine can make yet";
}

}  // namespace
}  // namespace Tavrin::Testing
