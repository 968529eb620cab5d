// Stage 1 as a new player meets it, played by a scripted player on the shipped content: the
// tutorial's first loop (open the counter, fetch goods, stock table 0, serve, collect), then
// enough sales to pay the next coin place, which opens table 1 and its shelf; then a save and a
// restart that bring all of it back.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nav/NavigationWorld.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeTable.h"
#include "game/cafe/CafeTableFootHold.h"
#include "game/cafe/CafeTableTrashFootHold.h"
#include "game/cafe/HotChocoFootHold.h"
#include "game/cafe/HotChocoStorage.h"
#include "game/floor/TipBox.h"
#include "game/floor/TipBoxFootHold.h"
#include "game/floor/TrashBinFoothold.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceFootHold.h"
#include "game/flow/InGameDataManager.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;
using Tavrin::Testing::RunningGame;

namespace {

class StageOneTest : public ::testing::Test {
 protected:
  static Counter& DulcettCounter(RunningGame& game) { return game.Find<Counter>("DulcettCounter"); }

  /// One round of the sale: shelf, table 0, the counter until a customer has paid, the money pad.
  static void SellOneRound(RunningGame& game) {
    game.StandOn(game.Find<ShelfFootHold>("ShelfDulcettPad"), 2.0f);
    game.StandOn(game.Find<TableFootHold>("Table0Pad"), 2.0f);
    Counter& counter = DulcettCounter(game);
    game.StandUntil(*counter.GetGameObject().GetComponentInChildren<CounterFootHold>(), 40.0f,
                    [&] { return counter.Money() > 0 && counter.IsEndRoutine(); });
    game.StandOn(*counter.GetGameObject().GetComponentInChildren<MoneyFootHold>(), 3.0f);
  }

  Engine::Testing::AssetFolder folder;  // Only its outside folder is used, as the data directory.
};

TEST_F(StageOneTest, TutorialFirstSalesNextCoinPlaceAndARestart) {
  const std::filesystem::path data = folder.Outside() / "data";
  int32_t savedMoney = 0;
  {
    RunningGame game(data);
    ASSERT_TRUE(game.ReachStage());
    InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
    TutorialManager& tutorial = *game.world.App().FindObjectOfType<TutorialManager>();
    ASSERT_TRUE(game.world.StepUntil([&] { return tutorial.IsEndInit(); }, 300));
    EXPECT_EQ(tutorial.CurIndex(), 0);
    EXPECT_EQ(flow.Money(), 20);
    EXPECT_TRUE(game.Find<Table>("Table0").IsOpened());
    EXPECT_FALSE(game.Find<Table>("Table1").IsOpened());

    // Point 0: pay the first coin place, which opens the Dulcett counter.
    CoinPlace& counterPlace = game.Find<CoinPlace>("CoinPlaceCounter");
    ASSERT_TRUE(game.StandUntil(RunningGame::PadOf(counterPlace), 10.0f, [&] { return tutorial.CurIndex() >= 1; }));
    EXPECT_TRUE(counterPlace.IsBought());
    EXPECT_EQ(flow.Money(), 10);
    EXPECT_EQ(flow.CoinPlaceOrder(), 2);
    Counter& counter = DulcettCounter(game);
    EXPECT_TRUE(counter.GetGameObject().ActiveInHierarchy());

    // Points 1 to 3: to the shelf, fill the hands, empty them on table 0.
    ShelfFootHold& shelfPad = game.Find<ShelfFootHold>("ShelfDulcettPad");
    ASSERT_TRUE(game.StandUntil(shelfPad, 15.0f, [&] { return tutorial.CurIndex() >= 3; }))
        << "stuck at tutorial point " << tutorial.CurIndex();
    EXPECT_EQ(game.Player().GetOnHandCount(), 4);
    Table& table0 = game.Find<Table>("Table0");
    ASSERT_TRUE(
        game.StandUntil(game.Find<TableFootHold>("Table0Pad"), 15.0f, [&] { return tutorial.CurIndex() >= 4; }));
    EXPECT_EQ(game.Player().GetOnHandCount(), 0);
    EXPECT_GT(table0.Stoage().GetObjectCount(), 0);  // Customers may already be taking from it.

    // Point 4: serve at the counter once a customer has taken an item and queued.
    CounterFootHold& counterPad = *counter.GetGameObject().GetComponentInChildren<CounterFootHold>();
    ASSERT_TRUE(game.StandUntil(counterPad, 60.0f, [&] { return counter.Money() > 0 && tutorial.CurIndex() >= 5; }))
        << "no customer paid at the counter in 60 s";
    // Point 5: collect the money, which ends the tutorial.
    const int32_t onPile = counter.Money();
    ASSERT_TRUE(game.StandUntil(*counter.GetGameObject().GetComponentInChildren<MoneyFootHold>(), 10.0f,
                                [&] { return tutorial.IsEndTuto() && counter.Money() == 0; }));
    EXPECT_GE(flow.Money(), 10 + onPile);

    // Earn and pay the next coin place: table 1 opens, with its shelf, and order 3 comes up.
    CoinPlace& tablePlace = game.Find<CoinPlace>("CoinPlaceTable1");
    EXPECT_TRUE(tablePlace.GetGameObject().ActiveInHierarchy());
    for (int round = 0; round < 12 && !tablePlace.IsBought(); ++round) {
      game.StandOn(RunningGame::PadOf(tablePlace), 3.0f);
      if (!tablePlace.IsBought()) SellOneRound(game);
    }
    ASSERT_TRUE(tablePlace.IsBought()) << "paid " << tablePlace.NowMoney() << " of " << tablePlace.NeedMoneyCount();
    game.world.StepSeconds(2.0f);
    EXPECT_TRUE(game.Find<Table>("Table1").IsOpened());
    EXPECT_TRUE(game.Find<Shelf>("ShelfGlimms").GetGameObject().ActiveSelf());
    EXPECT_EQ(flow.CoinPlaceOrder(), 3);
    EXPECT_TRUE(game.Find<CoinPlace>("CoinPlacePlayerOffice").GetGameObject().ActiveInHierarchy());

    savedMoney = flow.Money();
    game.world.App().SetPaused(true);  // Going to the background saves.
    game.world.App().Quit();
  }
  {
    RunningGame game(data);
    ASSERT_TRUE(game.ReachStage());
    game.world.Step(5);
    InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
    EXPECT_EQ(flow.Money(), savedMoney);
    EXPECT_EQ(flow.CoinPlaceOrder(), 3);
    EXPECT_TRUE(game.Find<Table>("Table0").IsOpened());
    EXPECT_TRUE(game.Find<Table>("Table1").IsOpened());
    EXPECT_FALSE(game.Find<Table>("Table2").IsOpened());
    EXPECT_TRUE(game.Find<Shelf>("ShelfGlimms").GetGameObject().ActiveSelf());
    EXPECT_TRUE(DulcettCounter(game).GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(game.Find<CoinPlace>("CoinPlaceCounter").GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(game.Find<CoinPlace>("CoinPlaceTable1").GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(game.Find<CoinPlace>("CoinPlacePlayerOffice").GetGameObject().ActiveInHierarchy());
    const TutorialManager* tutorial = game.world.App().FindObjectOfType<TutorialManager>();
    EXPECT_TRUE(tutorial == nullptr || tutorial->IsEndTuto()) << "the finished tutorial came back";
  }
}

// Every coin place of the stage, bought in order with money handed over: each opens what its type
// says, the Brolas room becomes walkable for the agents, and the next-stage button comes last.
TEST_F(StageOneTest, EveryCoinPlaceOpensItsPart) {
  RunningGame game(folder.Outside() / "data");
  ASSERT_TRUE(game.ReachStage());
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  InGameDataManager& data = *ManagerTable::InGameDataManager();
  CafeController& cafe = *ManagerTable::CafeController();
  const Engine::NavMesh& mesh = game.world.App().Scenes().ActiveScene().Service<Engine::NavigationWorld>().Mesh();
  const Engine::Vector3 shop{0.0f, 0.0f, 8.0f};
  const Engine::Vector3 brolasShelfSpot{1.8f, 0.0f, 23.5f};
  game.world.Step(2);
  EXPECT_FALSE(mesh.PathLength(shop, brolasShelfSpot)) << "the locked room is walkable";

  for (int32_t order = 1; order <= 22; ++order) {
    SCOPED_TRACE(order);
    ASSERT_EQ(flow.CoinPlaceOrder(), order);
    CoinPlace* place = nullptr;
    for (CoinPlace* candidate : flow.CoinPlaces()) {
      if (candidate->Order() == order) place = candidate;
    }
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->GetGameObject().ActiveInHierarchy()) << place->GetGameObject().Name() << " is not showing";
    const int32_t openedTables = flow.OpenedTableIndex();
    const int32_t openedCafeTables = cafe.CurTableIndex();
    ASSERT_EQ(game.BuyNext(), place) << place->GetGameObject().Name() << " took " << place->NowMoney() << " of "
                                     << place->NeedMoneyCount();

    switch (place->Type()) {
      case CoinPlaceType::Counter:
        ASSERT_NE(data.GetCounterByType(place->counterType), nullptr);
        EXPECT_TRUE(data.GetCounterByType(place->counterType)->GetGameObject().ActiveInHierarchy());
        break;
      case CoinPlaceType::CreateTable:
      case CoinPlaceType::CreateTableTwice:
      case CoinPlaceType::CreateTableCount:
        EXPECT_EQ(flow.OpenedTableIndex(), openedTables + 1);
        for (Table* table : game.world.App().FindObjectsOfType<Table>(true)) {
          if (table->Index() >= 7) continue;  // The cafe's.
          EXPECT_EQ(table->IsOpened(), table->Index() <= flow.OpenedTableIndex()) << table->GetGameObject().Name();
        }
        break;
      case CoinPlaceType::Offfice:
        EXPECT_TRUE(place->Office() && place->Office()->ActiveInHierarchy());
        break;
      case CoinPlaceType::HireCasher:
        EXPECT_TRUE(game.CashierWorksBeside(*place)) << "no cashier took over the counter on the place's side";
        break;
      case CoinPlaceType::CafeCounter:
        ASSERT_NE(data.GetCounterByType(CounterType::Cafe), nullptr);
        EXPECT_TRUE(data.GetCounterByType(CounterType::Cafe)->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(flow.OpenedTableIndex(), 8);
        EXPECT_TRUE(game.Find<Table>("HotChocoDisplayTable").IsOpened());
        break;
      case CoinPlaceType::CafeMachine:
        EXPECT_EQ(flow.OpenedTableIndex(), 7);
        EXPECT_TRUE(place->machineParent && place->machineParent->ActiveInHierarchy());
        break;
      case CoinPlaceType::CafeTable:
        EXPECT_EQ(cafe.CurTableIndex(), openedCafeTables + 1);
        EXPECT_TRUE(cafe.cafeTables[static_cast<size_t>(openedCafeTables)]->GetGameObject().ActiveInHierarchy());
        break;
      case CoinPlaceType::CafeTableLevelUp: {
        const auto* table = dynamic_cast<CafeTable*>(cafe.cafeTables[static_cast<size_t>(place->targetTableIndex)].Get());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->CurLevel(), 1);
        break;
      }
      case CoinPlaceType::CafeMachineLevelUp:
        EXPECT_EQ(cafe.MachineCurLevel(), 1);
        break;
      case CoinPlaceType::NewMap:
        EXPECT_FALSE(game.Find<Engine::Transform>("BrolasRoomLock").GetGameObject().ActiveSelf());
        EXPECT_TRUE(game.Find<Engine::Transform>("Area_BrolasRoom").GetGameObject().ActiveSelf());
        EXPECT_TRUE(mesh.PathLength(shop, brolasShelfSpot)) << "the opened room is not walkable";
        break;
      default:
        ADD_FAILURE() << "stage 1 has no place of type " << ToString(place->Type());
    }
  }
  EXPECT_TRUE(flow.IsOpenedUI());
  for (Table* table : game.world.App().FindObjectsOfType<Table>(true)) {
    // The machine station's place in the table order is counted, never opened as a table.
    if (table->GetGameObject().Name() == "MachineTable") continue;
    EXPECT_TRUE(table->IsOpened()) << table->GetGameObject().Name();
  }
  for (Shelf* shelf : game.world.App().FindObjectsOfType<Shelf>(true)) {
    EXPECT_TRUE(shelf->GetGameObject().ActiveInHierarchy()) << shelf->GetGameObject().Name();
  }

  // Brolas goods are paid for at the Brolas counter (where the second cashier works).
  Counter& brolas = game.Find<Counter>("BrolasCounter");
  game.StandOn(game.Find<ShelfFootHold>("ShelfBrolasPad"), 2.0f);
  game.StandOn(game.Find<TableFootHold>("Table4Pad"), 2.0f);
  game.Player().GetTransform().SetPosition({0.0f, 0.0f, 4.5f});
  EXPECT_TRUE(game.world.StepUntil([&] { return brolas.Money() > 0; }, 4000)) << "nobody paid at the Brolas counter";
  EXPECT_EQ(DulcettCounter(game).Money(), 0);
}

// The cafe as a player runs it once it is open: chocolates fed into the machine come out as cups,
// the player carries them to the hot-chocolate table, two customers buy cups, pay at the cafe
// counter and drink at one table, which leaves tips and trash; the player collects the tips and
// throws the trash away, and the table is free again.
TEST_F(StageOneTest, TheCafeBrewsServesAndIsCleared) {
  RunningGame game(folder.Outside() / "data");
  ASSERT_TRUE(game.ReachStage());
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  while (flow.CoinPlaceOrder() <= 22) ASSERT_NE(game.BuyNext(), nullptr) << "order " << flow.CoinPlaceOrder();
  Engine::Application& app = game.world.App();
  CafeController& cafe = *ManagerTable::CafeController();
  auto& cups = *app.FindObjectOfType<HotChocoStorage>();
  Table& cupTable = game.Find<Table>("HotChocoDisplayTable");

  // Feed the machine with Dulcett from the stock room until cups come out.
  game.StandOn(game.Find<ShelfFootHold>("ShelfDulcettPad"), 2.0f);
  ASSERT_EQ(game.Player().GetOnHandCount(), 4);
  ASSERT_TRUE(game.StandUntil(*app.FindObjectOfType<CafeTableFootHold>(), 10.0f, [&] {
    return game.Player().GetOnHandCount() == 0;
  })) << "the feeding pad took no chocolates";
  game.Player().GetTransform().SetPosition({15.0f, 0.0f, 6.0f});  // Off the pad: the machine brews.
  ASSERT_TRUE(game.world.StepUntil([&] { return cups.GetObjectCount() >= 2; }, 3000)) << "no cups were brewed";

  // Carry the cups to the hot-chocolate table.
  ASSERT_TRUE(game.StandUntil(*app.FindObjectOfType<HotChocoFootHold>(), 10.0f,
                              [&] { return game.Player().GetOnHandCount() >= 2; }));
  game.world.StepSeconds(1.0f);
  ASSERT_TRUE(game.StandUntil(game.Find<TableFootHold>("HotChocoDisplayTablePad"), 10.0f,
                              [&] { return game.Player().GetOnHandCount() == 0; }));
  EXPECT_GE(cupTable.Stoage().GetObjectCount(), 2);

  // Two cup customers pay at the cafe counter (the player serves there) and sit at one table.
  Counter& cafeCounter = *ManagerTable::InGameDataManager()->GetCounterByType(CounterType::Cafe);
  auto* table = dynamic_cast<CafeTable*>(cafe.cafeTables[0].Get());
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(game.StandUntil(*cafeCounter.GetGameObject().GetComponentInChildren<CounterFootHold>(), 300.0f,
                              [&] { return table->IsDirty(); }))
      << "no two customers drank at the first cafe table; seated " << table->Customers().size() << ", cups left "
      << cupTable.Stoage().GetObjectCount();
  EXPECT_GT(cafeCounter.Money(), 0);
  TipBox& tipBox = *table->tipBox;
  ASSERT_TRUE(game.world.StepUntil([&] { return tipBox.IsEndRoutine() && tipBox.Money() > 0; }, 300));

  // Collect the tips, then carry the trash to the bin: the table takes customers again.
  const int32_t tips = tipBox.Money();
  const int32_t before = flow.Money();
  game.StandOn(*table->GetGameObject().GetComponentInChildren<TipBoxFootHold>(), 4.0f);
  EXPECT_EQ(tipBox.Money(), 0);
  EXPECT_EQ(flow.Money(), before + tips);
  ASSERT_TRUE(game.StandUntil(*table->GetGameObject().GetComponentInChildren<CafeTableTrashFootHold>(), 10.0f,
                              [&] { return !table->IsDirty(); }));
  EXPECT_EQ(table->TrashCount(), 0);
  ASSERT_TRUE(game.StandUntil(*app.FindObjectOfType<TrashBinFoothold>(), 10.0f, [&] {
    return game.Player().GetOnHandCount() == 0;
  })) << "the trash stayed in the hands";
  CafeTable* usable = nullptr;
  EXPECT_TRUE(cafe.GetCanUseTable(usable));
  EXPECT_EQ(usable, table);
}

}  // namespace
