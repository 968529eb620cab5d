// The road of one sale in the first stage, played by a scripted player: stock a table, pay the
// counter's coin place, serve the customers at the counter and collect the money.
#include <gtest/gtest.h>

#include "game/floor/Counter.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/Table.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceFootHold.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;
using Tavrin::Testing::RunningGame;

namespace {

TEST(OneSaleTest, StockPayServeCollect) {
  Engine::Testing::AssetFolder folder;
  RunningGame game(folder.Outside() / "data");
  ASSERT_TRUE(game.ReachStage());
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();

  game.StandOn(game.Find<ShelfFootHold>("ShelfDulcettPad"), 2.0f);
  game.StandOn(game.Find<TableFootHold>("Table0Pad"), 2.0f);
  ASSERT_EQ(game.Find<Table>("Table0").Stoage().GetObjectCount(), 4);

  // The first coin place opens the counter for 10 of the 20 starting money.
  CoinPlace* counterPlace = nullptr;
  for (CoinPlace* place : flow.CoinPlaces()) {
    if (place->Order() == 1) counterPlace = place;
  }
  ASSERT_NE(counterPlace, nullptr);
  game.StandOn(*counterPlace->GetGameObject().GetComponentInChildren<CoinPlaceFootHold>(), 5.0f);
  EXPECT_EQ(flow.Money(), 10);
  EXPECT_EQ(flow.CoinPlaceOrder(), 2);

  // Customers take the goods and queue; the player serves them at the counter pad.
  Counter& counter = *game.world.App().FindObjectOfType<Counter>(true);
  ASSERT_TRUE(game.world.StepUntil([&] { return counter.GetWaitingCount() > 0; }, 3000))
      << "no customer came to the counter in 60 s";
  game.StandOn(*counter.GetGameObject().GetComponentInChildren<CounterFootHold>(), 0.0f);
  ASSERT_TRUE(game.world.StepUntil([&] { return counter.Money() > 0; }, 1500)) << "nobody paid in 30 s";
  const int32_t onPile = counter.Money();

  game.StandOn(*counter.GetGameObject().GetComponentInChildren<MoneyFootHold>(), 4.0f);
  EXPECT_GE(flow.Money(), 10 + onPile);
}

}  // namespace
