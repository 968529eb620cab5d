// The store's census on a small store: it balances while money goes from a customer to the pile
// and on to the player, and it names money and items that go astray.
#include "game/flow/StoreCensus.h"

#include <gtest/gtest.h>

#include "game/floor/InteractionObjectBase.h"
#include "game/player/PlayerController.h"
#include "tests/game/counters/CounterFixture.h"

namespace Tavrin::Testing {
namespace {

class StoreCensusTest : public CounterFixture {};

TEST_F(StoreCensusTest, PaidMoneyIsOnThePileOrWithThePlayer) {
  BuildWithCounter();
  const StoreCensus census(world.App());
  Pay(12, 30);
  counter->GetMoney(*player);  // The top layer: three notes, three money.
  world.Step(30);
  const StoreCensusReport report = census.Take();
  EXPECT_TRUE(report.Balances()) << report.Describe();
  EXPECT_EQ(report.money.paid, 30);
  EXPECT_EQ(report.money.onPiles, 27);
  EXPECT_EQ(report.money.collected, 3);
  EXPECT_EQ(report.itemsOut, 9);  // The nine notes still on the pile.
}

TEST_F(StoreCensusTest, MoneyLeavingThePileForNobodyIsUnaccountedFor) {
  BuildWithCounter();
  const StoreCensus census(world.App());
  Pay(4, 20);
  counter->ResetMoney();  // Emptied by hand: neither on the pile nor with the player.
  const StoreCensusReport report = census.Take();
  EXPECT_EQ(report.money.Difference(), 20);
  EXPECT_FALSE(report.Balances());
  EXPECT_NE(report.Describe().find("20 unaccounted for"), std::string::npos) << report.Describe();
}

TEST_F(StoreCensusTest, AnItemNobodyHoldsIsNamedWithWhereItLies) {
  BuildWithCounter();
  InteractionObjectBase& stray = MakeItem(ChocoType::Glimms);
  const StoreCensusReport report = StoreCensus(world.App()).Take();
  ASSERT_EQ(report.items.size(), 1u) << report.Describe();
  EXPECT_EQ(report.items[0].kind, ChocoType::Glimms);
  EXPECT_EQ(report.items[0].item, stray.GetGameObject().Name());
  EXPECT_EQ(report.items[0].problem, "held by nothing");

  player->AddOnHand(stray);
  EXPECT_TRUE(StoreCensus(world.App()).Take().items.empty());
}

}  // namespace
}  // namespace Tavrin::Testing
