/*
 * Takes cafe tables through their whole cycle: cups put down, countdown, tips, dirt, clearing by
 * the player, level-up and restart. BuildWithTables comes first in each test; after it,
 * SeatCustomer leads to a real countdown, while EndTimer makes a table dirty at once without
 * customers. Results are compared between the table, its tip box and its saved record, which have
 * to agree. Each cup drunk brings one tip from each seated customer, so two cups and two customers
 * make 4 tips: 8 notes worth 20.
 */
#include "game/cafe/CafeTable.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "game/agents/DestinationPoint.h"
#include "game/cafe/CafeTableTrashFootHold.h"
#include "game/data/GameProgressData.h"
#include "game/data/ListRecords.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/TipBox.h"
#include "game/floor/TrashBinFoothold.h"
#include "game/flow/StoreCensus.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/cafe/CafeStore.h"

namespace Tavrin::Testing {
namespace {

class CafeTableTest : public CafeStore {
 protected:
  /// The store without customers and the first count cafe tables open.
  void BuildWithTables(int32_t count) {
    // Set in the member and not only passed on, because Restart builds with it again.
    openedStoreTables = 0;
    BuildStore(storeTables, tuning, openedStoreTables);
    ASSERT_TRUE(world.StepUntil([this] { return Controller().IsInitEnd(); }, 100));
    // Each call opens the next table in order: a count of 2 opens tables 0 and 1 and leaves table
    // 2 closed.
    for (int32_t i = 0; i < count; ++i) Controller().OpenTable();
    world.Step(2);  // The tables' start routines read their cup period.
  }
  CafeTableData& Record(size_t i) const {
    return *global->GameProgressData()->GetCafeTableDataList().GetDataByIndex(static_cast<int32_t>(i));
  }
  // Counts the extra places by their slot name among the hand parent's children; the places in
  // onHand are not part of it.
  int32_t ExtraHandPlaces() const {
    int32_t count = 0;
    for (Engine::Transform* child : player->OnHandParent()->Children()) {
      if (child->GetGameObject().Name() == CafeTableTrashFootHold::ExtraSlotName) ++count;
    }
    return count;
  }
  CafeTableTrashFootHold& TrashPad(CafeTable& table) const {
    return *table.GetGameObject().GetComponentInChildren<CafeTableTrashFootHold>();
  }
};

TEST_F(CafeTableTest, WaitsForACompanionOnTheWayThenTipsPerCupAndTurnsDirty) {
  BuildWithTables(1);
  CafeTable& table = Table(0);
  TipBox& box = *table.tipBox;
  CustomerAI& first = SeatCustomer(table, 2);
  ASSERT_TRUE(world.StepUntil([&] { return table.StartTimer(0); }, 50));
  EXPECT_EQ(table.ChocoCount(), 2);
  EXPECT_EQ(first.OnHandCount(), 0);
  DestinationPoint* companion = table.GetDestinationPoint();  // Someone has taken the other seat.
  ASSERT_NE(companion, nullptr);
  // Longer than a lone customer needs for two cups, so an unchanged count shows that the taken
  // seat holds the countdown back, not that the time was too short.
  world.StepSeconds(CafeTable::LoneDrinkerWait + 3.0f * CupPeriod);
  EXPECT_EQ(table.ChocoCount(), 2);  // The companion is not seated yet: no countdown.
  EXPECT_EQ(box.Money(), 0);

  // Frees the seat taken by hand above, so that SeatCustomer can take it for the second customer.
  companion->SetIsFull(false);
  CustomerAI& second = SeatCustomer(table, 1);
  ASSERT_TRUE(world.StepUntil([&] { return table.StartTimer(1); }, 50));
  ASSERT_TRUE(table.IsFullSeat());
  // The second customer's cup makes three on the table, so a count of 2 means that one cup has
  // been drunk.
  ASSERT_TRUE(world.StepUntil([&] { return table.ChocoCount() == 2; }, 100));
  // Both tipped at once; the record counts both customers' notes.
  EXPECT_EQ(box.Money(), 2 * TipMoney);
  EXPECT_EQ(Record(0).TipCount(), 2 * TipNotes);
  EXPECT_EQ(Record(0).TipPrice(), 2 * TipMoney);

  ASSERT_TRUE(world.StepUntil([&] { return table.IsDirty(); }, 200));
  EXPECT_EQ(table.ChocoCount(), 0);
  EXPECT_EQ(box.Money(), 3 * 2 * TipMoney);  // Three cups, two customers.
  EXPECT_EQ(Record(0).TipCount(), 3 * 2 * TipNotes);
  EXPECT_TRUE(Record(0).IsDirty());
  // Three pieces do not mean one per cup: EndTimer leaves three on a table without cups as well.
  EXPECT_EQ(table.TrashCount(), 3);
  EXPECT_FALSE(table.IsFullSeat());
  EXPECT_TRUE(table.Customers().empty());
  EXPECT_FALSE(table.StartTimer(0));
  for (CustomerAI* customer : {&first, &second}) EXPECT_EQ(customer->CurStateKey(), "Move");
  // The money is right at once, but the box's note count is given up to 50 steps to reach 12.
  ASSERT_TRUE(world.StepUntil([&] { return box.Count() == 3 * 2 * TipNotes; }, 50));
  // Leaving paid and empty-handed, both walk out through the exit.
  ASSERT_TRUE(world.StepUntil(
      [&] { return !first.GetGameObject().ActiveSelf() && !second.GetGameObject().ActiveSelf(); }, 3000));
}

TEST_F(CafeTableTest, ALoneDrinkerStartsAfterAShortWaitForCompany) {
  BuildWithTables(1);
  CafeTable& table = Table(0);
  CustomerAI& alone = SeatCustomer(table, 2);
  ASSERT_TRUE(world.StepUntil([&] { return table.StartTimer(0); }, 50));
  world.StepSeconds(CafeTable::LoneDrinkerWait - 0.5f);
  EXPECT_EQ(table.ChocoCount(), 2);  // Still waiting for company.
  // The limit is 3 seconds, or 150 steps of 0.02 s. About 0.5 s of waiting and 2 s of drinking
  // remain, which leaves some 0.5 s to spare.
  ASSERT_TRUE(world.StepUntil([&] { return table.IsDirty(); }, static_cast<int>((2.0f * CupPeriod + 1.0f) / 0.02f)))
      << "the lone customer is still drinking";
  EXPECT_EQ(table.tipBox->Money(), 2 * TipMoney);  // Two cups, one customer.
  EXPECT_EQ(alone.CurStateKey(), "Move");
  EXPECT_FALSE(table.IsFullSeat());
}

TEST_F(CafeTableTest, TipsIntoABoxHoldingTheLargestAmountSaturate) {
  BuildWithTables(1);
  CafeTable& table = Table(0);
  constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
  // The note count starts at 0, so the wait below ends with the first tip recorded. Adding that
  // tip's 5 to the largest int32_t would overflow; the amount has to stay where it is.
  Record(0).UpdateTipInfo(0, Largest);
  // Loads the changed record into the box, which would otherwise keep the amount it had before.
  table.tipBox->Init(Record(0));  // As restored from a save holding it.
  SeatCustomer(table, 2);
  SeatCustomer(table, 1);
  ASSERT_TRUE(world.StepUntil([&] { return Record(0).TipCount() > 0; }, 300));
  EXPECT_EQ(Record(0).TipPrice(), Largest);
  EXPECT_EQ(table.tipBox->Money(), Largest);
}

TEST_F(CafeTableTest, CupsBeyondTheTablesPlacesGoBackToThePool) {
  BuildWithTables(1);
  CafeTable& table = Table(0);
  const size_t idleBefore = pool->IdleCount(ToString(ChocoType::HotChocoCup));
  SeatCustomer(table, 3);
  SeatCustomer(table, 3);
  // Thirty steps are 0.6 s, less than the 1 s cup period, so no cup is drunk before the counting.
  // Of the six cups brought, the table keeps as many as it has places and the other two must be
  // idle in the pool.
  world.Step(30);
  EXPECT_EQ(table.ChocoCount(), static_cast<int32_t>(table.chocoTransList.size()));
  EXPECT_EQ(pool->IdleCount(ToString(ChocoType::HotChocoCup)), idleBefore + 2);
}

TEST_F(CafeTableTest, LevelUpShowsTheNextModelsAndStopsAtTheTopLevel) {
  BuildWithTables(1);
  CafeTable& table = Table(0);
  table.LevelUp();
  EXPECT_EQ(table.CurLevel(), 1);
  EXPECT_EQ(Record(0).Level(), 1);
  for (auto* models : {&table.levelObject, &table.chairLevelObject_1, &table.chairLevelObject_2}) {
    EXPECT_FALSE((*models)[0]->ActiveSelf());
    EXPECT_TRUE((*models)[1]->ActiveSelf());
  }
  world.StepSeconds(1.0f);
  // Stopped by hand, so that IsPlaying below tells whether the second LevelUp started the effect
  // again.
  table.effect->Stop();
  // Level 1 is the top level here: this call must change neither the table nor its record.
  table.LevelUp();
  EXPECT_EQ(table.CurLevel(), 1);
  EXPECT_EQ(Record(0).Level(), 1);
  EXPECT_FALSE(table.effect->IsPlaying());
}

TEST_F(CafeTableTest, TheTrashPadHandsTrashPastTheHandSlotsAndReusesTheExtraPlaces) {
  BuildWithTables(1);
  CafeTable& table = Table(0);
  player->onHand.resize(1);  // One hand slot: the other trash goes to extra places.
  CafeTableTrashFootHold& pad = TrashPad(table);
  TrashBinFoothold& bin = cafe->trashBin;
  PlayerEnters(pad);

  InteractionObjectBase& bar =
      *pool->CreateObject(ToString(ChocoType::Dulcett), *world.App().Templates().Find(ToString(ChocoType::Dulcett)),
                          Engine::Vector3::Zero(), Engine::Quaternion::Identity())
           .GetComponent<InteractionObjectBase>();
  // Each round makes the table dirty, carries its trash to the bin and leaves the hands empty for
  // the next one.
  for (int32_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    table.EndTimer();
    ASSERT_EQ(table.TrashCount(), 3);
    ASSERT_FALSE(Controller().IsExistCanUseTable());
    if (round == 0) {
      player->AddOnHand(bar);  // Carrying chocolates: no trash.
      pad.OnInvoke();
      EXPECT_EQ(table.TrashCount(), 3);
      EXPECT_EQ(player->RemoveOnHand(), &bar);
    }
    // One piece moves per call: the first fills the only hand slot and the other two go to extra
    // places.
    for (int32_t i = 0; i < 3; ++i) pad.OnInvoke();
    EXPECT_EQ(player->GetOnHandCount(), 3);
    EXPECT_TRUE(player->OnHandTrash());
    // Still 2 in the later rounds, which shows that the extra places are used again and not added
    // to.
    EXPECT_EQ(ExtraHandPlaces(), 2);
    EXPECT_FALSE(table.IsDirty());
    EXPECT_FALSE(Record(0).IsDirty());
    CafeTableBase* free = nullptr;
    // Taking the last piece cleans the table, so the only open table can be used by customers
    // again.
    EXPECT_TRUE(Controller().GetCanUseTable(free));
    EXPECT_EQ(free, &table);

    PlayerEnters(bin);
    for (int32_t i = 0; i < 3; ++i) bin.OnInvoke();
    EXPECT_EQ(player->GetOnHandCount(), 0);
    PlayerEnters(pad);
  }
}

TEST_F(CafeTableTest, TrashStaysOnTheTableWhenThePlayerHasNoPlaceForIt) {
  BuildWithTables(1);
  CafeTable& table = Table(0);
  table.EndTimer();
  ASSERT_EQ(table.TrashCount(), 3);
  player->onHand.clear();
  player->onHandParent = nullptr;  // Nowhere to hold even an extra piece.
  CafeTableTrashFootHold& pad = TrashPad(table);
  PlayerEnters(pad);
  pad.OnInvoke();
  EXPECT_EQ(table.TrashCount(), 3);
  EXPECT_EQ(player->GetOnHandCount(), 0);
  const StoreCensusReport report = StoreCensus(world.App()).Take();
  EXPECT_TRUE(report.items.empty()) << report.Describe();
}

TEST_F(CafeTableTest, CustomersFindTheFirstActiveCleanTableWithAFreeSeat) {
  BuildWithTables(2);
  CafeTable* found = nullptr;
  ASSERT_TRUE(Controller().GetCanUseTable(found));
  EXPECT_EQ(found, &Table(0));
  Table(0).EndTimer();  // Dirty.
  ASSERT_TRUE(Controller().GetCanUseTable(found));
  EXPECT_EQ(found, &Table(1));
  Table(1).GetDestinationPoint();
  Table(1).GetDestinationPoint();  // Full; table 2 is still closed.
  // The output held table 1 from the search before, so the null below shows that a failed search
  // clears it.
  EXPECT_FALSE(Controller().GetCanUseTable(found));
  EXPECT_EQ(found, nullptr);
  EXPECT_FALSE(Controller().IsExistCanUseTable());
  Controller().OpenTable();
  ASSERT_TRUE(Controller().GetCanUseTable(found));
  EXPECT_EQ(found, &Table(2));
}

TEST_F(CafeTableTest, ARestartRestoresOpenTablesLevelsDirtAndTipPiles) {
  BuildWithTables(2);
  CafeTable& table = Table(0);
  SeatCustomer(table, 1);
  SeatCustomer(table, 1);
  ASSERT_TRUE(world.StepUntil([&] { return table.IsDirty(); }, 200));
  Table(1).LevelUp();
  const int32_t notes = 2 * 2 * TipNotes;  // Two cups, two customers.
  Restart();

  // Restart has replaced the whole cafe, so the reference taken before it is stale and the tables
  // are fetched again through Table().
  EXPECT_TRUE(Table(0).GetGameObject().ActiveSelf());
  EXPECT_TRUE(Table(1).GetGameObject().ActiveSelf());
  EXPECT_FALSE(Table(2).GetGameObject().ActiveSelf());
  EXPECT_TRUE(Table(0).IsDirty());
  EXPECT_EQ(Table(0).TrashCount(), 3);
  EXPECT_EQ(Table(0).tipBox->Count(), notes);
  EXPECT_EQ(Table(0).tipBox->Money(), 2 * 2 * TipMoney);
  EXPECT_EQ(Table(1).CurLevel(), 1);
  EXPECT_TRUE(Table(1).levelObject[1]->ActiveSelf());
  EXPECT_FALSE(Table(1).levelObject[0]->ActiveSelf());
  EXPECT_FALSE(Table(1).IsDirty());
  // The index of the next table to open, after the restored tables 0 and 1.
  EXPECT_EQ(Controller().CurTableIndex(), 2);
}

}  // namespace
}  // namespace Tavrin::Testing
