// The player in the stock room of the shipped stage 1: the cart comes out on its floor and
// carries a shelf's load to a table, follows a capacity upgrade at once, and the capacity display
// over the player says how much is carried.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/floor/Cart.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

namespace Tavrin::Testing {
namespace {

const Engine::Vector3 kStockRoomFloor{-5.0f, 0.0f, 19.5f};  ///< Inside the stock room, on no shelf's pad.

class StockRoomTest : public ::testing::Test {
 protected:
  StockRoomTest() : game(folder.Outside() / "data") {
    EXPECT_TRUE(game.ReachStage());
    game.world.Step(3);  // The player's start shows the cart's layout.
    // No customers: only the player moves goods.
    ManagerTable::CustomerSpawnManager()->GetGameObject().SetActive(false);
    for (CustomerAI* customer : game.world.App().FindObjectsOfType<CustomerAI>()) {
      customer->GetGameObject().SetActive(false);
    }
  }

  PlayerController& Player() { return game.Player(); }
  int32_t CartSlots() {
    const CartLevel* layout = Player().Cart()->CurLevel();
    return layout ? layout->MaxCount() : -1;
  }
  std::string CapacityText() {
    const Engine::Text* text = Player().percentText.Get();
    return text && text->GetGameObject().ActiveInHierarchy() ? text->GetText() : "(hidden)";
  }

  Engine::Testing::AssetFolder folder;
  RunningGame game;
};

TEST_F(StockRoomTest, TheCartComesOutOnTheFloorAndTakesAShelfLoadToATable) {
  Player().GetTransform().SetPosition(kStockRoomFloor);
  game.world.StepSeconds(1.5f);
  ASSERT_TRUE(Player().IsCartShown()) << "no cart on the stock room's floor";

  game.StandOn(game.Find<ShelfFootHold>("ShelfDulcettPad"), 3.0f);
  ASSERT_TRUE(Player().IsCartShown()) << "the cart went away on the way to the shelf";
  ASSERT_EQ(Player().GetOnHandCount(), Player().Stat().Stack());
  for (const InteractionObjectBase* item : Player().OnHandObjectList().GetAllObjects()) {
    EXPECT_TRUE(item->GetTransform().IsChildOf(Player().Cart()->GetTransform()));
  }

  Table& table = game.Find<Table>("Table0");
  game.StandOn(game.Find<TableFootHold>("Table0Pad"), 3.0f);
  EXPECT_EQ(table.Stoage().GetObjectCount(), Player().Stat().Stack());
  EXPECT_EQ(Player().GetOnHandCount(), 0);
  game.world.StepSeconds(0.5f);
  EXPECT_FALSE(Player().IsCartShown());  // Put away once empty.
}

TEST_F(StockRoomTest, ACapacityUpgradeReachesTheCartAtOnce) {
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  ASSERT_EQ(CartSlots(), Player().Stat().Stack());
  flow.PlayerLevelUpStack();
  EXPECT_EQ(CartSlots(), Player().Stat().Stack());

  Player().GetTransform().SetPosition(kStockRoomFloor);
  game.world.StepSeconds(1.5f);
  ASSERT_TRUE(Player().IsCartShown());
  flow.PlayerLevelUpStack();  // With the cart out, too.
  EXPECT_EQ(CartSlots(), Player().Stat().Stack());
  game.StandOn(game.Find<ShelfFootHold>("ShelfDulcettPad"), 4.0f);
  EXPECT_EQ(Player().GetOnHandCount(), Player().Stat().Stack());
}

TEST_F(StockRoomTest, AnUnfinishedBundleGoesOnTheTableToo) {
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  flow.OpenTable(true);
  flow.OpenTable(true);  // Table 2: the small Dulcett chocolates, with their shelf.
  Shelf& shelf = game.Find<Shelf>("ShelfMiniDulcett");
  ASSERT_TRUE(shelf.GetGameObject().ActiveSelf());
  while (shelf.GetObjectCount() > 3) {  // The vendor refills one item at a time: odd counts happen.
    InteractionObjectBase* item = shelf.PopObject();
    ManagerTable::ObjectPool()->DestroyObject(ObjectPool::KeyOf(item->GetGameObject().Name()), item->GetGameObject());
  }
  game.StandOn(game.Find<ShelfFootHold>("ShelfMiniDulcettPad"), 2.0f);
  ASSERT_EQ(Player().OnHandObjectList().BundleCount(), 3);
  ASSERT_EQ(Player().GetOnHandCount(), 0);  // Not a whole bundle: no carrying slot counted.

  Table& table = game.Find<Table>("Table2");
  game.StandOn(game.Find<TableFootHold>("Table2Pad"), 3.0f);
  EXPECT_EQ(table.Stoage().GetObjectCount(), 3);
  EXPECT_TRUE(Player().CartIsEmpty());
}

TEST_F(StockRoomTest, TheCapacityDisplaySaysHowMuchIsCarried) {
  Player().GetTransform().SetPosition(kStockRoomFloor);
  game.world.StepSeconds(1.0f);
  ASSERT_TRUE(Player().percentCanvas->GetGameObject().ActiveSelf());
  const std::string capacity = std::to_string(Player().Stat().Stack());
  EXPECT_EQ(CapacityText(), "0/" + capacity);
  game.StandOn(game.Find<ShelfFootHold>("ShelfDulcettPad"), 3.0f);
  EXPECT_EQ(CapacityText(), capacity + "/" + capacity);
}

}  // namespace
}  // namespace Tavrin::Testing
