// Production staff: choosing tables, loading by hand and on the cart (bundles included), cups from
// the cafe, and giving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/agents/AgentBody.h"
#include "game/agents/CafeCupSource.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/floor/Cart.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/floor/StorageFloorFootHold.h"
#include "game/floor/Table.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/staff/StaffWorld.h"

namespace Tavrin::Testing {
namespace {

// Follows production agents from choosing a table through loading to giving, and checks counts as
// well as the places where items come to rest. A test usually waits for the walk to the table,
// collects the carried items with CarriedBy, lets them land, and then follows the same pointers to
// the table. Landing has to come before any comparison of positions, because items fly to their
// places. One long run mixes three agents, a vendor and customers; another test works the agent's
// stacks directly with Push and Pop.
constexpr std::string_view kWalkToTable = "Tavrin::MoveToTargetTable";

class ProductionTest : public StaffWorld {
 protected:
  ProductionTest() { rosterLayout.vendorWaitPoints.clear(); }  // Shelves keep what they lose.

  /// Items still flying somewhere.
  static bool Landed(const std::vector<InteractionObjectBase*>& items) {
    // True when no item reports IsInit, so an empty list counts as landed. Callers check the
    // number of items first.
    return std::none_of(items.begin(), items.end(), [](const InteractionObjectBase* item) { return item->IsInit(); });
  }
  // Compares each pair once. Lists with fewer than two items pass.
  static bool AllApart(const std::vector<InteractionObjectBase*>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      for (size_t j = i + 1; j < items.size(); ++j) {
        // The limit is on the squared distance: 1e-6 stands for 0.001 units between two items.
        if ((items[i]->GetTransform().Position() - items[j]->GetTransform().Position()).SqrMagnitude() < 1e-6f) {
          return false;
        }
      }
    }
    return true;
  }
  /// The items of kind now held by nothing but this agent (children of its hands or cart).
  std::vector<InteractionObjectBase*> CarriedBy(const ProductionAI& staff) const {
    std::vector<InteractionObjectBase*> carried;
    // Items are found by parentage and not filtered by kind, so a load on the cart is included as
    // well. The order is that of the hierarchy, and the round by hand relies on it being the order
    // of loading.
    for (InteractionObjectBase* item : staff.GetGameObject().GetComponentsInChildren<InteractionObjectBase>()) {
      carried.push_back(item);
    }
    return carried;
  }
};

TEST_F(ProductionTest, StaffHiredOneAfterTheOtherServeDifferentTables) {
  BuildStage(
      [this] {
        AddTable(ChocoType::Dulcett, {-4.0f, 0.0f, 0.0f});
        AddTable(ChocoType::Brolas, {4.0f, 0.0f, 0.0f});
        AddShelf(ChocoType::Dulcett, {-4.0f, 0.0f, 8.0f});
        AddShelf(ChocoType::Brolas, {4.0f, 0.0f, 8.0f});
      },
      2);
  ProductionAI& first = HireProduction();
  ProductionAI& second = HireProduction();
  // Both targets have to be set before they are compared, since one table and one null would also
  // count as different.
  ASSERT_TRUE(StepUntil([&] { return first.TargetTable() && second.TargetTable(); }, 5.0f));
  EXPECT_NE(first.TargetTable(), second.TargetTable());
  // Peek is read only once both agents carry something, because its result is dereferenced.
  ASSERT_TRUE(StepUntil([&] { return first.OnHandCount() > 0 && second.OnHandCount() > 0; }));
  EXPECT_EQ(first.Peek()->Key(), first.TargetTable()->TargetData());
  EXPECT_EQ(second.Peek()->Key(), second.TargetTable()->TargetData());
}

TEST_F(ProductionTest, ARoundByHandPutsEachItemOnItsOwnPlace) {
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f}, 6);
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f}, 12);
  });
  Storage& goods = *tables[0]->storage;
  ProductionAI& staff = HireProduction();
  ASSERT_TRUE(StepUntil([&] { return staff.CurBehaviorKey() == kWalkToTable; }));
  EXPECT_FALSE(staff.IsCartShown());
  EXPECT_EQ(staff.OnHandCount(), ProductionHand);
  EXPECT_EQ(shelves[0]->GetObjectCount(), 12 - ProductionHand);
  // Collected before the giving, while the items are still children of the agent. The pointers are
  // used again below, when the items belong to the table.
  const std::vector<InteractionObjectBase*> carried = CarriedBy(staff);
  ASSERT_EQ(carried.size(), static_cast<size_t>(ProductionHand));
  ASSERT_TRUE(StepUntil([&] { return Landed(carried); }, 2.0f));
  EXPECT_TRUE(AllApart(carried));

  ASSERT_TRUE(StepUntil([&] { return goods.GetObjectCount() == ProductionHand; }));
  ASSERT_TRUE(StepUntil([&] { return Landed(carried); }, 2.0f));
  // The last one taken is given first: each lands on the place the table gave it.
  for (int32_t i = 0; i < ProductionHand; ++i) {
    // Walks the load backwards: with two items, place 0 gets carried[1] and place 1 gets
    // carried[0].
    const InteractionObjectBase* item = carried[static_cast<size_t>(ProductionHand - 1 - i)];
    const Engine::Vector3 place = goods.objectTransList[static_cast<size_t>(i)]->Position();
    EXPECT_LT((item->GetTransform().Position() - place).Magnitude(), 1e-3f) << i;
    EXPECT_EQ(item->GetTransform().Parent(), &goods.GetTransform());
  }
  // The target is dropped after the delivery, so the agent chooses again for its next round.
  EXPECT_EQ(staff.TargetTable(), nullptr);
  // And the next round starts.
  EXPECT_TRUE(StepUntil([&] { return goods.GetObjectCount() == 2 * ProductionHand; }));
}

TEST_F(ProductionTest, SomeoneStandingOnTheTablesSpotDoesNotKeepTheGoodsAway) {
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f}, 6);
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f}, 12);
  });
  // A customer waiting for goods on the table's first spot, which is also where staff deliver.
  AgentLook look;
  look.name = "WaitingCustomer";
  const AgentBody waiting = BuildAgentBody(world.ActiveScene(), look);
  // The body is put exactly on the delivery point, so the agent cannot reach that point itself and
  // has to give from beside it.
  waiting.root.GetTransform().SetPosition(tables[0]->destinationData.GetPoint()->GetTransform().Position());
  ProductionAI& staff = HireProduction();
  EXPECT_TRUE(StepUntil([&] { return tables[0]->storage->GetObjectCount() == ProductionHand; }));
  EXPECT_EQ(staff.OnHandCount(), 0);
}

TEST_F(ProductionTest, ThreeStaffAndAVendorKeepWorkingRoundAfterRoundWithoutGettingStuck) {
  // Puts back one vendor after the constructor cleared the list. It has to happen before
  // BuildStage, which sets up the staff from this layout.
  rosterLayout.vendorWaitPoints = {{VendorType::Dulcett, {-8.0f, 0.0f, 8.0f}}};
  BuildStage(
      [this] {
        AddTable(ChocoType::Dulcett, {-3.0f, 0.0f, 0.0f}, 6);
        AddTable(ChocoType::MiniChoco_Dulcett, {3.0f, 0.0f, 0.0f}, 16);
        AddShelf(ChocoType::Dulcett, {-3.0f, 0.0f, 8.0f}, 8);
        AddShelf(ChocoType::MiniChoco_Dulcett, {3.0f, 0.0f, 8.0f}, 16);
      },
      2);
  std::vector<ProductionAI*> staff;
  for (int i = 0; i < 3; ++i) staff.push_back(&HireProduction());
  // Empty names differ from any running behaviour, so the first frame counts as a change and the
  // clocks start at zero.
  std::vector<std::string> behaviors(staff.size());
  std::vector<float> since(staff.size(), 0.0f);
  std::vector<int32_t> rounds(staff.size(), 0);
  float longestStill = 0.0f;
  int32_t sold = 0;
  const float minutes = 10.0f;
  // Ten minutes are 600 seconds; at 50 frames a second that makes 30000 frames and 600 visits by
  // customers, so at most 1200 items from the two tables.
  for (int frame = 0; frame < static_cast<int>(minutes * 60.0f / world.FrameTime()); ++frame) {
    world.Step();
    // Customers take an item from each table every second.
    if (frame % 50 == 0) {
      for (Table* table : tables) {
        if (InteractionObjectBase* item = table->storage->PopObject()) {
          // Sold items go back to the pool under the key taken from their name, so that ten
          // minutes of sales do not pile up objects in the scene.
          pool->DestroyObject(ObjectPool::KeyOf(item->GetGameObject().Name()), item->GetGameObject());
          ++sold;
        }
      }
    }
    for (size_t i = 0; i < staff.size(); ++i) {
      const std::string now(staff[i]->CurBehaviorKey());
      // Counts entries into giving and not frames spent in it, because the name has to differ from
      // the one of the frame before.
      if (now != behaviors[i] && now == "Tavrin::InteractionGive") ++rounds[i];
      // Has to run before behaviors[i] is overwritten below; afterwards the names would be equal
      // in every frame and the clock would never restart.
      since[i] = now == behaviors[i] ? since[i] + world.FrameTime() : 0.0f;
      behaviors[i] = now;
      longestStill = std::max(longestStill, since[i]);
    }
  }
  // Checked for each agent, so that two busy ones cannot hide a third that stands idle. Forty
  // rounds in ten minutes is one every 15 seconds.
  for (size_t i = 0; i < staff.size(); ++i) EXPECT_GT(rounds[i], 40) << i;
  EXPECT_GT(sold, 300);
  EXPECT_LT(longestStill, 30.0f);  // Nobody waits on one thing for long (the vendor refills).
  EXPECT_TRUE(log.Errors().empty());
}

struct BundleCase {
  std::string name;
  bool onStockFloor;  ///< A stock floor pad under the shelf's staff spot brings the cart out.
};

void PrintTo(const BundleCase& test, std::ostream* out) { *out << test.name; }

class ProductionBundleTest : public ProductionTest, public ::testing::WithParamInterface<BundleCase> {};

TEST_P(ProductionBundleTest, BundlesFillTheHandsCountedWholeAndLandApart) {
  BuildStage([this] {
    AddTable(ChocoType::MiniChoco_Dulcett, {0.0f, 0.0f, 0.0f}, 16);
    Shelf& shelf = AddShelf(ChocoType::MiniChoco_Dulcett, {0.0f, 0.0f, 8.0f}, 16);
    if (GetParam().onStockFloor) {
      FootHoldLayout floor;
      floor.name = "StockFloor";
      // Offset towards the table, where the agent stops to load: with the shelf at z = 8 the pad
      // lies at z = 6.8.
      floor.position = shelf.GetTransform().Position() + Engine::Vector3{0.0f, 0.0f, -1.2f};
      floor.size = {3.0f, 3.0f};
      floor.startDelayTime = 0.05f;
      BuildFootHold<StorageFloorFootHold>(world.ActiveScene(), floor);
    }
  });
  ProductionAI& staff = HireProduction();
  const int32_t items = ProductionHand * BundleCount;
  ASSERT_TRUE(StepUntil([&] { return staff.CurBehaviorKey() == kWalkToTable; }));
  EXPECT_EQ(staff.IsCartShown(), GetParam().onStockFloor);
  // The agent's BundleCount counts single items and OnHandCount counts whole bundles, so two
  // bundles of four read as 8 and 2.
  EXPECT_EQ(staff.BundleCount(), items);
  EXPECT_EQ(staff.OnHandCount(), ProductionHand);
  const std::vector<InteractionObjectBase*> carried = CarriedBy(staff);
  ASSERT_EQ(carried.size(), static_cast<size_t>(items));
  ASSERT_TRUE(StepUntil([&] { return Landed(carried); }, 2.0f));
  EXPECT_TRUE(AllApart(carried));
  if (GetParam().onStockFloor) {
    // CarriedBy would also find items in the hands, so the parent is checked to be sure that the
    // whole load is on the cart.
    for (const InteractionObjectBase* item : carried)
      EXPECT_TRUE(item->GetTransform().IsChildOf(staff.Cart()->GetTransform()));
  }

  Storage& goods = *tables[0]->storage;
  ASSERT_TRUE(StepUntil([&] { return goods.GetObjectCount() == items; }));
  EXPECT_EQ(staff.BundleCount(), 0);
  EXPECT_TRUE(StepUntil([&] { return !staff.IsCartShown(); }, 1.0f));  // Put away once empty.
}

INSTANTIATE_TEST_SUITE_P(Carrying, ProductionBundleTest,
                         ::testing::Values(BundleCase{"InTheHands", false}, BundleCase{"OnTheCart", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ProductionTest, GivingBackBundlesDropsTheHandCountAtEachBundleBoundary) {
  // Set before the stage is built and the agent hired, so that the agent works with bundles of
  // five from the start.
  config->bundleCount = 5;
  BuildStage([this] { AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f}); });
  ProductionAI& staff = HireProduction();
  // The fired agent rests in the pool, so the reference stays usable while its own behaviour no
  // longer touches the stacks.
  roster->FireStaff(Const::StaffKey::Production);  // Out of the way: only its stacks are used.
  const Engine::Template& mini = *world.App().Templates().Find("MiniChoco_Dulcett");
  // Two hands of five items make ten places, so one push more than that tests the limit.
  for (int i = 0; i < 11; ++i) {
    Engine::GameObject& item = pool->CreateObject("MiniChoco_Dulcett", mini, {}, Engine::Quaternion::Identity());
    staff.Push(item.GetComponent<InteractionObjectBase>());
  }
  ASSERT_EQ(staff.BundleCount(), 10);  // The eleventh did not fit.
  ASSERT_EQ(staff.OnHandCount(), 2);
  std::vector<int32_t> hands;
  while (staff.Pop()) hands.push_back(staff.OnHandCount());
  // The hand count is the remaining items divided by five, rounded up: 9 to 6 left give 2, 5 to 1
  // left give 1, and none left gives 0. The step from 2 to 1 therefore comes with the fifth pop.
  EXPECT_EQ(hands, (std::vector<int32_t>{2, 2, 2, 2, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(staff.Pop(), nullptr);
}

TEST_F(ProductionTest, CupsAreFetchedFromTheCafeAndStackedHalfACupApart) {
  // Filled in while the stage is built, which is why the lambda captures by reference; it is null
  // until then.
  CupCounter* cafe = nullptr;
  BuildStage([&] {
    AddTable(ChocoType::HotChocoCup, {0.0f, 0.0f, 0.0f}, 4);
    cafe = &AddCupCounter({6.0f, 0.0f, 6.0f});
  });
  cafe->cups->Init(-1, false);  // Four cups ready.
  ASSERT_EQ(cafe->cups->GetObjectCount(), 4);
  ProductionAI& staff = HireProduction();
  ASSERT_TRUE(StepUntil([&] { return staff.CurBehaviorKey() == kWalkToTable; }));
  // There is no shelf in this stage, so an agent that starts its walk to the table beside the cafe
  // point has loaded there.
  EXPECT_LT((staff.GetTransform().Position() - cafe->point->Position()).Magnitude(), 0.9f);
  EXPECT_EQ(cafe->cups->GetObjectCount(), 4 - ProductionHand);
  const float halfCup = 0.09f;  // The cup art is 0.18 m tall.
  for (int32_t n = 0; n < ProductionHand; ++n) {
    // The hand places themselves are spaced for cups: place 0 at height 0, place 1 at 0.09.
    EXPECT_NEAR(staff.onHandTransList[static_cast<size_t>(n)]->LocalPosition().y, halfCup * static_cast<float>(n),
                1e-5f);
  }

  Storage& goods = *tables[0]->storage;
  ASSERT_TRUE(StepUntil([&] { return goods.GetObjectCount() == ProductionHand; }));
  // Looked up again under the table, because the cups change parent when they are given.
  std::vector<InteractionObjectBase*> given;
  for (InteractionObjectBase* item : tables[0]->GetGameObject().GetComponentsInChildren<InteractionObjectBase>()) {
    given.push_back(item);
  }
  ASSERT_EQ(given.size(), static_cast<size_t>(ProductionHand));
  ASSERT_TRUE(StepUntil([&] { return Landed(given); }, 2.0f));
  std::vector<float> heights;
  for (const InteractionObjectBase* cup : given) heights.push_back(cup->GetTransform().Position().y);
  // The order of the children need not follow the stack, so the heights are sorted to get the
  // lowest cup first.
  std::sort(heights.begin(), heights.end());
  const float first = goods.objectTransList[0]->Position().y;
  EXPECT_NEAR(heights[0], first, 1e-3f);
  // On the table the second cup sits 2 x 0.09 = 0.18 above the first, twice the spacing in the
  // hands.
  EXPECT_NEAR(heights[1], first + 2.0f * halfCup, 1e-3f);  // A whole cup up on the table.
}

}  // namespace
}  // namespace Tavrin::Testing
