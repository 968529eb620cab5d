// Stage 2, the candy-machine hall, played by a scripted player on the shipped content: entered
// with an empty purse it can still earn (its counter is open from the start), the one-time hint
// leads to the first candy machine, the machine fills and idles as its storage says, customers
// carry its candy away in cups and pay; then every coin place in order opens its part, the candy
// hall grows into the store and its Brolas candy is paid for at the Brolas counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/nav/NavigationWorld.h"
#include "game/agents/Cup.h"
#include "game/agents/StaffManager.h"
#include "game/floor/AreaScaler.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/RotaterScrew.h"
#include "game/floor/Shelf.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/AnimationPlayer.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;
using Tavrin::Testing::RunningGame;

namespace {

constexpr int32_t StageTwo = 1;

class StageTwoTest : public ::testing::Test {
 protected:
  /// A new game travelled to stage 2 (bought for it) with the purse emptied.
  std::unique_ptr<RunningGame> StartInStageTwo() {
    auto game = std::make_unique<RunningGame>(folder.Outside() / "data");
    EXPECT_TRUE(game->ReachStage());
    game->Flow().SubMoney(game->Flow().Money());
    GlobalManagerTable::GlobalDataManager()->StageData().UpdateOpenedStageIndex(StageTwo);
    EXPECT_TRUE(game->TravelTo(StageTwo));
    return game;
  }

  static Counter& CounterOf(CounterType type) { return *ManagerTable::InGameDataManager()->GetCounterByType(type); }
  static std::string_view MachineState(Table& table) {
    return table.Stoage().AnimationPlayer()->Animator()->CurrentStateInfo().name;
  }

  Engine::Testing::AssetFolder folder;
};

TEST_F(StageTwoTest, AnEmptyPurseEarnsAtTheFirstCandyMachine) {
  std::unique_ptr<RunningGame> running = StartInStageTwo();
  ASSERT_TRUE(running);
  RunningGame& game = *running;
  InGameFlowManager& flow = game.Flow();
  EXPECT_EQ(flow.Money(), 0);
  EXPECT_EQ(flow.CoinPlaceOrder(), 1);
  Counter& counter = CounterOf(CounterType::Dulcett);
  EXPECT_TRUE(counter.parent->ActiveSelf()) << "the counter that is open from the start is closed";
  Table& machine = game.Find<Table>("Table0");
  ASSERT_TRUE(machine.IsOpened());
  ASSERT_NE(machine.Stoage().AnimationPlayer(), nullptr);
  EXPECT_EQ(MachineState(machine), "Fill") << "an empty machine shows it wants filling";

  // The hint: to the machine's shelf, fill the hands there, pour them into the machine.
  TutorialManager& tutorial = *game.world.App().FindObjectOfType<TutorialManager>();
  ASSERT_TRUE(game.world.StepUntil([&] { return tutorial.IsEndInit(); }, 300));
  EXPECT_EQ(tutorial.CurIndex(), 0);
  ShelfFootHold& shelfPad = game.Find<ShelfFootHold>("ShelfMachineDulcettPad");
  ASSERT_TRUE(game.StandUntil(shelfPad, 15.0f, [&] { return tutorial.CurIndex() >= 2; }))
      << "stuck at hint point " << tutorial.CurIndex();
  EXPECT_TRUE(game.Player().IsFull());
  EXPECT_EQ(game.Player().GetOnHandCount(), 4);  // Four bags of four.

  TableFootHold& machinePad = game.Find<TableFootHold>("Table0Pad");
  game.Player().GetTransform().SetPosition(machinePad.GetTransform().Position());
  ASSERT_TRUE(game.world.StepUntil([&] { return machine.Stoage().GetObjectCount() > 0; }, 100));
  EXPECT_EQ(MachineState(machine), "Fill");
  ASSERT_TRUE(game.world.StepUntil([&] { return tutorial.IsEndTuto(); }, 1000)) << "at point " << tutorial.CurIndex();
  EXPECT_EQ(game.Player().GetOnHandCount(), 0);
  // Stepping off with a bundle or more inside, the machine idles, ready.
  game.Player().GetTransform().SetPosition({0.0f, 0.0f, 4.5f});
  game.world.Step(3);
  EXPECT_EQ(MachineState(machine), "halfIdle");

  // A customer fills a cup at the machine's chute and pays at the counter the player serves.
  CounterFootHold& counterPad = *counter.GetGameObject().GetComponentInChildren<CounterFootHold>();
  ASSERT_TRUE(game.StandUntil(counterPad, 90.0f, [&] { return counter.Money() > 0 && counter.IsEndRoutine(); }))
      << "no customer paid for candy; machine holds " << machine.Stoage().GetObjectCount();
  EXPECT_EQ(counter.Money() % 14, 0) << "a cup of Machine_Dulcett costs 14";
  EXPECT_LE(machine.Stoage().GetObjectCount(), 12) << "a cup takes four candies";
  ASSERT_TRUE(game.StandUntil(*counter.GetGameObject().GetComponentInChildren<MoneyFootHold>(), 10.0f,
                              [&] { return counter.Money() == 0; }));
  EXPECT_GE(flow.Money(), 14);

  // The machine's crank turns.
  RotaterScrew& crank = *machine.GetGameObject().GetComponentInChildren<RotaterScrew>();
  const Engine::Quaternion before = crank.GetTransform().LocalRotation();
  game.world.Step(5);
  EXPECT_GT(Engine::Quaternion::Angle(before, crank.GetTransform().LocalRotation()), 1.0f);
}

// Every coin place of the stage, bought in order with money handed over: each opens what its type
// says; the candy hall grows into the store (walkable, its sign pops while the player is in it,
// the door swings away from a player coming out of it), and its Brolas candy is paid for at the
// Brolas counter.
TEST_F(StageTwoTest, EveryCoinPlaceOpensItsPartAndTheCandyHallGrows) {
  std::unique_ptr<RunningGame> running = StartInStageTwo();
  ASSERT_TRUE(running);
  RunningGame& game = *running;
  InGameFlowManager& flow = game.Flow();
  InGameDataManager& data = *ManagerTable::InGameDataManager();
  const Engine::NavMesh& mesh = game.world.App().Scenes().ActiveScene().Service<Engine::NavigationWorld>().Mesh();
  const Engine::Vector3 shop{0.0f, 0.0f, 8.0f};
  const Engine::Vector3 hall{15.0f, 0.0f, 6.0f};
  game.world.Step(2);
  EXPECT_FALSE(mesh.PathLength(shop, hall)) << "the locked hall is walkable";

  for (int32_t order = 1; order <= 16; ++order) {
    SCOPED_TRACE(order);
    ASSERT_EQ(flow.CoinPlaceOrder(), order);
    CoinPlace* place = game.NextCoinPlace();
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(place->GetGameObject().ActiveInHierarchy()) << place->GetGameObject().Name() << " is not showing";
    const int32_t openedTables = flow.OpenedTableIndex();
    ASSERT_EQ(game.BuyNext(), place) << place->GetGameObject().Name() << " took " << place->NowMoney() << " of "
                                     << place->NeedMoneyCount();
    switch (place->Type()) {
      case CoinPlaceType::Counter:
        ASSERT_NE(data.GetCounterByType(place->counterType), nullptr);
        EXPECT_TRUE(data.GetCounterByType(place->counterType)->parent->ActiveInHierarchy());
        break;
      case CoinPlaceType::CreateTable:
      case CoinPlaceType::CreateTableTwice:
      case CoinPlaceType::CreateTableCount:
        EXPECT_EQ(flow.OpenedTableIndex(), openedTables + 1);
        for (Table* table : game.world.App().FindObjectsOfType<Table>(true)) {
          EXPECT_EQ(table->IsOpened(), table->Index() <= flow.OpenedTableIndex()) << table->GetGameObject().Name();
          if (!table->IsOpened()) continue;
          // Its shelf opened with it, and a machine table has its machine's animations.
          EXPECT_NE(data.GetShelfByTargetData(table->TargetData()), nullptr) << table->GetGameObject().Name();
          EXPECT_EQ(table->Stoage().AnimationPlayer() != nullptr, Const::Choco::IsMachine(table->TargetData()));
        }
        break;
      case CoinPlaceType::Offfice:
        EXPECT_TRUE(place->Office() && place->Office()->ActiveInHierarchy());
        break;
      case CoinPlaceType::HireCasher:
        EXPECT_TRUE(game.CashierWorksBeside(*place)) << "no cashier took over the counter on the place's side";
        break;
      case CoinPlaceType::NewMap:
        EXPECT_FALSE(game.Find<Engine::Transform>("CandyHallLock").GetGameObject().ActiveSelf());
        EXPECT_TRUE(game.Find<Engine::Transform>("Area_CandyHall").GetGameObject().ActiveSelf());
        EXPECT_TRUE(mesh.PathLength(shop, hall)) << "the opened hall is not walkable";
        break;
      default:
        ADD_FAILURE() << "stage 2 has no place of type " << ToString(place->Type());
    }
  }
  EXPECT_TRUE(flow.IsOpenedUI());
  for (Table* table : game.world.App().FindObjectsOfType<Table>(true)) {
    EXPECT_TRUE(table->IsOpened()) << table->GetGameObject().Name();
  }
  for (Shelf* shelf : game.world.App().FindObjectsOfType<Shelf>(true)) {
    EXPECT_TRUE(shelf->GetGameObject().ActiveInHierarchy()) << shelf->GetGameObject().Name();
  }

  // Walking into the hall: the sign pops up and the player counts as inside the room, so the
  // hall's door swings away from the player on the way out.
  Engine::Transform& sign = game.Find<Engine::Transform>("CandyHallSign");
  const Engine::Vector3 signScale = sign.LocalScale();
  game.Player().GetTransform().SetPosition({15.0f, 0.0f, 6.0f});
  game.world.StepSeconds(0.6f);
  EXPECT_NEAR(sign.LocalScale().x, signScale.x * AreaScaler::PopScale, 1e-3f);
  EXPECT_TRUE(game.Player().IsInOffice());
  game.Player().GetTransform().SetPosition({2.0f, 0.0f, 4.0f});
  game.world.StepSeconds(0.6f);
  EXPECT_NEAR(sign.LocalScale().x, signScale.x, 1e-3f);
  EXPECT_FALSE(game.Player().IsInOffice());

  // Brolas candy from the hall's machine is paid for at the Brolas counter (its cashier works).
  Counter& brolas = CounterOf(CounterType::Brolas);
  Counter& dulcett = CounterOf(CounterType::Dulcett);
  const int32_t dulcettBefore = dulcett.Money();
  game.StandOn(game.Find<ShelfFootHold>("ShelfMachineBrolaPad"), 2.0f);
  ASSERT_GT(game.Player().GetOnHandCount(), 0);
  game.StandOn(game.Find<TableFootHold>("Table7Pad"), 3.0f);
  game.Player().GetTransform().SetPosition({0.0f, 0.0f, 4.5f});
  EXPECT_TRUE(game.world.StepUntil([&] { return brolas.Money() > 0; }, 6000)) << "nobody paid at the Brolas counter";
  EXPECT_EQ(dulcett.Money(), dulcettBefore);

  // A hired production worker fetches a machine's candy from that kind's own shelf and fills an
  // empty machine while the player stands aside.
  std::vector<Table*> emptyMachines;
  for (Table* table : game.world.App().FindObjectsOfType<Table>()) {
    if (Const::Choco::IsMachine(table->TargetData()) && table->Stoage().GetObjectCount() == 0) {
      emptyMachines.push_back(table);
    }
  }
  ASSERT_FALSE(emptyMachines.empty());
  ASSERT_NE(ManagerTable::StaffManager()->HireStaff(Const::StaffKey::Production, true), nullptr);
  EXPECT_TRUE(game.world.StepUntil(
      [&] {
        return std::any_of(emptyMachines.begin(), emptyMachines.end(),
                           [](Table* table) { return table->Stoage().GetObjectCount() > 0; });
      },
      6000))
      << "the worker filled no empty machine";
}

}  // namespace
