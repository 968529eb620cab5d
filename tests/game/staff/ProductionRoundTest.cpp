// Production staff over whole rounds: which table they choose, what becomes of a load the table
// cannot take, cups that stop coming, and an agent fired and hired again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/flow/StoreCensus.h"
#include "tests/game/staff/StaffWorld.h"

namespace Tavrin::Testing {
namespace {

// Catches production agents in the middle of a round, changes the stock around them and checks
// where the goods end up. CurBehaviorKey is compared with these two names to find the moment:
// walking to the shelf means a table is chosen but nothing is loaded, walking to the table means
// the load is in hand. The parameterised test leaves agents out and asks the data manager for its
// choice directly. Several rounds end with a census, which shows that no item was lost or counted
// twice on the way.
constexpr std::string_view kWalkToTable = "Tavrin::MoveToTargetTable";
constexpr std::string_view kWalkToShelf = "Tavrin::MoveToShelf";

class ProductionRoundTest : public StaffWorld {
 protected:
  // Cleared in the constructor, before a test body can build its stage. A vendor refilling the
  // shelves would upset exact counts such as 12 - ProductionHand.
  ProductionRoundTest() { rosterLayout.vendorWaitPoints.clear(); }  // Shelves keep what they lose.

  // An empty item list means that the books balance; otherwise the report's own description goes
  // into the failure message.
  void ExpectCensusBalances() {
    const StoreCensusReport report = StoreCensus(world.App()).Take();
    EXPECT_TRUE(report.items.empty()) << report.Describe();
  }
};

struct ChoiceCase {
  std::string name;
  ChocoType firstKind;
  int32_t firstStock;  ///< Items already on the first table (of 12 places).
  bool firstShelfEmpty;
  int32_t secondStock;  ///< Items already on the second table, a Glimms table of 12 places.
  int32_t chosen;       ///< The table chosen: 0, 1, or -1 for none.
};

// GoogleTest finds this through the namespace of ChoiceCase, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ChoiceCase& test, std::ostream* out) { *out << test.name; }

class TableChoiceTest : public ProductionRoundTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TableChoiceTest, StaffChooseTheTableThatNeedsGoodsMost) {
  const ChoiceCase& test = GetParam();
  BuildStage(
      [&] {
        AddTable(test.firstKind, {-3.0f, 0.0f, 0.0f}, 12);
        AddTable(ChocoType::Glimms, {3.0f, 0.0f, 0.0f}, 12);
        AddShelf(test.firstKind, {-3.0f, 0.0f, 8.0f});
        AddShelf(ChocoType::Glimms, {3.0f, 0.0f, 8.0f});
      },
      2);
  Stock(*tables[0]->storage, test.firstStock);
  Stock(*tables[1]->storage, test.secondStock);
  // PopObject returns null once the shelf is bare, which ends the loop. A popped item still exists
  // in the scene, so it is switched off.
  if (test.firstShelfEmpty) {
    while (InteractionObjectBase* item = shelves[0]->PopObject()) item->GetGameObject().SetActive(false);
  }
  const Table* chosen = data->GetMinWeightTable();
  // The sign is tested before the cast, because -1 as size_t would index far outside tables.
  EXPECT_EQ(chosen, test.chosen < 0 ? nullptr : tables[static_cast<size_t>(test.chosen)]);
}

// With 10 and 2 of 12 places taken, the second table wins. With 12 and 12 there is no choice, also
// when the first holds bundles. With 0 and 8 the first table would win on need, but its shelf is
// bare, so the second is chosen.
INSTANTIATE_TEST_SUITE_P(Tables, TableChoiceTest,
                         ::testing::Values(ChoiceCase{"TheEmptierTable", ChocoType::Dulcett, 10, false, 2, 1},
                                           ChoiceCase{"NotAFullTableOfBundles", ChocoType::MiniChoco_Dulcett, 12, false,
                                                      12, -1},
                                           ChoiceCase{"NotATableWhoseShelfIsEmpty", ChocoType::Dulcett, 0, true, 8, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ProductionRoundTest, ALoadTheTableCannotTakeGoesBackToItsShelf) {
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f}, 6);
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f}, 12);
  });
  ProductionAI& staff = HireProduction();
  ASSERT_TRUE(StepUntil([&] { return staff.CurBehaviorKey() == kWalkToTable; }));
  // This has to wait until the agent is loaded and walking: with the only table full from the
  // start, there would be no table to fetch goods for.
  Stock(*tables[0]->storage, 6);  // Someone else filled the table meanwhile.
  // Counted after the stocking, so that only what the agent does from here on can change it. An
  // equal count at the end shows that the load went to the shelf and not into the pool.
  const size_t idle = IdleItems(ChocoType::Dulcett);
  // Twelve is the shelf's full stock, so every item taken has to come back, not just some of them.
  ASSERT_TRUE(StepUntil([&] { return shelves[0]->GetObjectCount() == 12; }, 20.0f))
      << "the shelf has " << shelves[0]->GetObjectCount() << ", the agent carries " << staff.OnHandCount();
  EXPECT_EQ(staff.OnHandCount(), 0);
  EXPECT_EQ(IdleItems(ChocoType::Dulcett), idle);
  ExpectCensusBalances();
}

TEST_F(ProductionRoundTest, WhatATableCannotTakeGoesToAnotherTableOfItsKind) {
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {-3.0f, 0.0f, 0.0f}, 6);
    AddTable(ChocoType::Dulcett, {3.0f, 0.0f, 0.0f}, 6);
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f}, 12);
  });
  ProductionAI& staff = HireProduction();
  ASSERT_TRUE(StepUntil([&] { return staff.CurBehaviorKey() == kWalkToTable; }));
  // While the agent is on its way, the first table fills up to one free place and the second opens.
  Stock(*tables[0]->storage, 5);
  flow->OpenTable(true);
  ASSERT_TRUE(StepUntil([&] { return tables[1]->storage->GetObjectCount() > 0; }, 20.0f));
  // The load is split: one item takes the sixth place here, and the other ProductionHand - 1 go on
  // to the second table.
  EXPECT_EQ(tables[0]->storage->GetObjectCount(), 6);
  EXPECT_EQ(tables[1]->storage->GetObjectCount(), ProductionHand - 1);
  // The shelf is short by exactly one load, so nothing was carried back and no second load was
  // fetched.
  EXPECT_EQ(shelves[0]->GetObjectCount(), 12 - ProductionHand);
  ExpectCensusBalances();
}

TEST_F(ProductionRoundTest, BundlesHandedOverStayOnTheTableWhenTheRestGoesBack) {
  BuildStage([this] {
    AddTable(ChocoType::MiniChoco_Dulcett, {0.0f, 0.0f, 0.0f}, 6);
    AddShelf(ChocoType::MiniChoco_Dulcett, {0.0f, 0.0f, 8.0f}, 16);
  });
  ProductionAI& staff = HireProduction();
  ASSERT_TRUE(StepUntil([&] { return staff.CurBehaviorKey() == kWalkToTable; }));
  ASSERT_EQ(staff.BundleCount(), ProductionHand * BundleCount);  // Eight: the table has room for six.
  ASSERT_TRUE(StepUntil([&] { return tables[0]->storage->IsFull(); }, 20.0f));
  // Six of the eight items stay on the table and two have to leave the hands. The items on the
  // table are looked at only after that, since the return is the step that could take them along.
  ASSERT_TRUE(StepUntil([&] { return staff.BundleCount() == 0; }, 20.0f));
  for (const auto& item : tables[0]->storage->Items()) {
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->GetGameObject().ActiveSelf()) << "an item on the table went back to the pool";
  }
  ExpectCensusBalances();
}

TEST_F(ProductionRoundTest, StaffDoNotWaitForCupsThatAreNotComing) {
  CupCounter* cafe = nullptr;
  BuildStage(
      [&] {
        AddTable(ChocoType::HotChocoCup, {-3.0f, 0.0f, 0.0f}, 4);
        AddTable(ChocoType::Dulcett, {3.0f, 0.0f, 0.0f}, 6);
        AddShelf(ChocoType::Dulcett, {3.0f, 0.0f, 8.0f}, 12);
        cafe = &AddCupCounter({-6.0f, 0.0f, 6.0f});
      },
      2);
  // One cup is less than a full load, so the agent has to set off with what it has.
  Stock(*cafe->cups, 1);  // The last cup: the machine has nothing left to brew.
  HireProduction();
  ASSERT_TRUE(StepUntil([&] { return tables[0]->storage->GetObjectCount() == 1; }, 20.0f))
      << "the one cup was not brought";
  EXPECT_TRUE(StepUntil([&] { return tables[1]->storage->GetObjectCount() > 0; }, 20.0f))
      << "the agent waits for cups instead of serving the other table";
  ExpectCensusBalances();
}

TEST_F(ProductionRoundTest, AnAgentHiredAgainServesTheTableItChoseAfresh) {
  BuildStage(
      [this] {
        AddTable(ChocoType::Dulcett, {-3.0f, 0.0f, 0.0f}, 6);
        AddTable(ChocoType::Glimms, {3.0f, 0.0f, 0.0f}, 6);
        AddShelf(ChocoType::Dulcett, {-3.0f, 0.0f, 8.0f}, 12);
        AddShelf(ChocoType::Glimms, {3.0f, 0.0f, 8.0f}, 12);
      },
      2);
  Stock(*tables[1]->storage, 6);  // Only the Dulcett table needs goods.
  ProductionAI& staff = HireProduction();
  // At this point the agent remembers a table but carries nothing, so the target is the only thing
  // it could bring into its next hiring.
  ASSERT_TRUE(StepUntil([&] { return staff.CurBehaviorKey() == kWalkToShelf && staff.TargetTable() == tables[0]; }));
  roster->FireStaff(Const::StaffKey::Production);
  world.Step();
  while (InteractionObjectBase* item = tables[1]->storage->PopObject()) item->GetGameObject().SetActive(false);
  Stock(*tables[0]->storage, 6);  // Now only the Glimms table does.

  ProductionAI& again = HireProduction();
  // It has to be the same object, or a target left over from the first hiring could not show up in
  // this test.
  ASSERT_EQ(&again, &staff);  // The pool hands out the same agent.
  ASSERT_TRUE(StepUntil([&] { return tables[1]->storage->GetObjectCount() == ProductionHand; }, 20.0f));
  // The Dulcett shelf is still full: the agent was fired before it took anything and did not go
  // there again.
  EXPECT_EQ(shelves[0]->GetObjectCount(), 12);
  EXPECT_EQ(shelves[1]->GetObjectCount(), 12 - ProductionHand);
}

}  // namespace
}  // namespace Tavrin::Testing
