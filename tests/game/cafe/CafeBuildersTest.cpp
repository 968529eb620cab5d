/*
 * Buys the cafe's coin places one after another and checks what each purchase opens: the counter,
 * the station, a table, then a level for the table and one for the machine. The fixture adds the
 * five places to the store scene with consecutive orders, and the test pays them in that order,
 * since a place has to be active before it can be bought. Results are read from the cafe objects,
 * the flow manager's index and the saved progress.
 */
#include "game/cafe/CafeBuilders.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/cafe/CafeCounter.h"
#include "game/cafe/HotChocoTable.h"
#include "game/data/GameProgressData.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/Table.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceBuilder.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ManagerTable.h"
#include "tests/game/cafe/CafeStore.h"

namespace Tavrin::Testing {
namespace {

/// The cafe with one coin place of each cafe kind, bought in this order.
class CafeBuildersTest : public CafeStore {
 protected:
  void AddToStore(Engine::Scene& scene) override {
    CafeStore::AddToStore(scene);
    // Pointers left from an earlier build would shift the indices that the test buys by.
    places.clear();
    const std::vector<CoinPlaceType> order{CoinPlaceType::CafeCounter, CoinPlaceType::CafeMachine,
                                           CoinPlaceType::CafeTable, CoinPlaceType::CafeTableLevelUp,
                                           CoinPlaceType::CafeMachineLevelUp};
    for (size_t i = 0; i < order.size(); ++i) {
      CoinPlaceLayout layout;
      layout.name = "CafePlace_" + std::to_string(i);
      layout.type = order[i];
      // The counter gets order 1 and the machine level-up order 5, which continues directly after
      // the start table.
      layout.order = static_cast<int32_t>(i) + 1;  // Opening the start table took order 0.
      layout.price = 1;
      layout.position = {-4.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f};
      layout.counterType = CounterType::Cafe;
      // The table level-up raises the table with this index, which is the one the third purchase
      // opens.
      layout.targetTableIndex = 0;
      layout.machineParent = &cafe->station;
      places.push_back(&BuildCoinPlace(scene, layout).place);
    }
  }
  std::vector<CoinPlace*> places;
};

TEST_F(CafeBuildersTest, TheCafesCoinPlacesOpenItsCounterStationTablesAndLevels) {
  openedStoreTables = 1;
  BuildStore(storeTables, tuning, openedStoreTables);
  // The controller finishes its set-up over several frames, and the checks below hold only after
  // that.
  ASSERT_TRUE(world.StepUntil([this] { return Controller().IsInitEnd(); }, 100));
  EXPECT_EQ(ManagerTable::CafeController(), &Controller());
  Counter& counter = cafe->counter.counter;
  EXPECT_NE(dynamic_cast<CafeCounter*>(&counter), nullptr);
  EXPECT_EQ(data->GetCounterByType(CounterType::Cafe), &counter);
  EXPECT_FALSE(cafe->station.ActiveSelf());
  EXPECT_EQ(cafe->tables.size(), 3u);
  for (CafeTable* table : cafe->tables) EXPECT_FALSE(table->GetGameObject().ActiveSelf());

  // Requiring the place to be active first proves that the purchase before it revealed this one.
  // The whole remaining price is paid at once, and the second of stepping lets the opening play
  // out before the results are read.
  auto buy = [&](size_t i) {
    ASSERT_TRUE(places[i]->GetGameObject().ActiveSelf()) << i;
    places[i]->AddMoney(places[i]->NeedMoneyCount());
    world.StepSeconds(1.0f);
  };
  buy(0);
  EXPECT_TRUE(counter.GetGameObject().ActiveSelf());
  EXPECT_TRUE(cafe->hotChocoTable.table.IsOpened());
  EXPECT_EQ(flow->OpenedTableIndex(), 1);

  buy(1);
  EXPECT_TRUE(cafe->station.ActiveSelf());
  EXPECT_TRUE(global->GameProgressData()->GetCafeMachineData().IsOpen());
  EXPECT_EQ(flow->OpenedTableIndex(), 2);

  buy(2);
  EXPECT_TRUE(Table(0).GetGameObject().ActiveSelf());
  // The index names the next table to open, so it is 1 once table 0 is open.
  EXPECT_EQ(Controller().CurTableIndex(), 1);

  buy(3);
  EXPECT_EQ(Table(0).CurLevel(), 1);

  buy(4);
  EXPECT_EQ(Controller().MachineCurLevel(), 1);
  // The model of level 1 replaces that of level 0, so exactly one of the two may be active.
  EXPECT_TRUE(cafe->hotChocoStation.levelObject[1]->ActiveSelf());
  EXPECT_FALSE(cafe->hotChocoStation.levelObject[0]->ActiveSelf());
  EXPECT_EQ(global->GameProgressData()->GetCafeMachineData().Level(), 1);
}

}  // namespace
}  // namespace Tavrin::Testing
