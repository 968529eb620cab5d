// A customer's whole visit in a small store: table, counter queue, bag and payment, exit, reuse.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/agents/Cup.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/agents/DestinationPoint.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/ShoppingBag.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/shell/ObjectPool.h"
#include "tests/support/CustomerStore.h"

namespace Tavrin::Testing {
namespace {

constexpr int kVisitFrames = 3000;  ///< 60 s of game time: far more than a visit takes.

class CustomerVisitTest : public CustomerStore {
 protected:
  /// One customer at a time, one table.
  void BuildOneAtATime(const TableSetup& table = {}) {
    SpawnerTuning tuning;
    tuning.maxCustomerCountPerTable = 1;
    BuildStore({table}, tuning);
  }

  bool HoldsTableSpot(const CustomerAI& customer, const Table& table) const {
    const auto& spots = table.destinationData.destinations;
    return std::any_of(spots.begin(), spots.end(),
                       [&](const auto& spot) { return spot.Get() == customer.Point() && spot->IsFull(); });
  }
};

TEST_F(CustomerVisitTest, TakesGoodsQueuesPaysWithTheBagAndLeavesThroughTheExit) {
  BuildOneAtATime();
  Table& table = *tables[0];
  Stock(table, 3);
  StaffCounter(true);
  CustomerAI* customer = WaitForCustomer();
  ASSERT_NE(customer, nullptr);
  EXPECT_EQ(spawner->GetCustomerCount(), 1);
  EXPECT_EQ(customer->GetGameObject().Tag(), Const::Key::Customer);

  ASSERT_TRUE(world.StepUntil([&] { return customer->CurStateKey() == "Interaction"; }, kVisitFrames));
  EXPECT_TRUE(HoldsTableSpot(*customer, table));
  EXPECT_EQ(customer->TargetTable(), &table);

  ASSERT_TRUE(world.StepUntil([&] { return customer->IsFullHand(); }, kVisitFrames));
  EXPECT_EQ(table.Stoage().GetObjectCount(), 2);
  EXPECT_EQ(customer->Peek()->Key(), ChocoType::Dulcett);

  ASSERT_TRUE(world.StepUntil([&] { return QueueIndexOf(*customer) == 0; }, kVisitFrames));
  EXPECT_FALSE(HoldsTableSpot(*customer, table));  // The table spot was freed for the queue point.
  EXPECT_TRUE(table.destinationData.CanUse());

  ASSERT_TRUE(world.StepUntil([&] { return customer->IsAllPayment(); }, kVisitFrames));
  EXPECT_EQ(counter->Money(), DulcettPrice);
  ASSERT_TRUE(world.StepUntil([&] { return counter->IsEndRoutine(); }, 100));
  EXPECT_EQ(counter->Count(), DulcettNotes);

  // Leaves with the bag as its only item, the front point free for the next.
  ASSERT_TRUE(world.StepUntil([&] { return customer->CurStateKey() == "Move" && customer->Point() == nullptr; }, 200));
  EXPECT_EQ(customer->OnHandCount(), 1);
  EXPECT_NE(dynamic_cast<ShoppingBag*>(customer->Peek()), nullptr);
  EXPECT_TRUE(counter->GetIsEmpty(0));
  EXPECT_EQ(counter->GetWaitingCount(), 0);

  ASSERT_TRUE(world.StepUntil([&] { return !customer->GetGameObject().ActiveSelf(); }, kVisitFrames));
  EXPECT_EQ(spawner->GetCustomerCount(), 0);
  EXPECT_EQ(pool->IdleCount(Const::Key::Customer), 1u);
  EXPECT_EQ(pool->IdleCount(Const::Key::ShoppingBag), 1u);  // The bag went back with the customer's goods.
  EXPECT_EQ(customer->OnHandCount(), 0);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(CustomerVisitTest, TheFrontCustomerPaysOnlyWhileTheCounterIsStaffed) {
  BuildOneAtATime();
  Stock(*tables[0], 2);
  CustomerAI* customer = WaitForCustomer();
  ASSERT_NE(customer, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return customer->CurStateKey() == "Interaction" && QueueIndexOf(*customer) == 0; },
                              kVisitFrames));
  world.StepSeconds(20.0f);
  EXPECT_FALSE(customer->IsAllPayment());
  EXPECT_EQ(counter->Money(), 0);
  EXPECT_EQ(customer->Peek()->Key(), ChocoType::Dulcett);  // Not even packed.

  StaffCounter(true);
  ASSERT_TRUE(world.StepUntil([&] { return dynamic_cast<ShoppingBag*>(customer->Peek()) != nullptr; }, 300));
  ASSERT_TRUE(world.StepUntil([&] { return customer->IsAllPayment(); }, 300));
  EXPECT_EQ(counter->Money(), DulcettPrice);
}

TEST_F(CustomerVisitTest, ABoxCustomerWaitsWithTheBalloonAndFillsTheWholeBoxBeforeLeaving) {
  BuildOneAtATime({ChocoType::MiniChoco_Dulcett, 2});
  Table& table = *tables[0];
  StaffCounter(true);
  CustomerAI* customer = WaitForCustomer();
  ASSERT_NE(customer, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return customer->IsOnCanvas(); }, kVisitFrames));
  EXPECT_EQ(customer->image->GetSprite(), *spawner->GetSprite(CustomerBalloonSprite::Box));
  EXPECT_EQ(customer->CurStateKey(), "Interaction");
  EXPECT_EQ(customer->OnHandCount(), 0);

  Stock(table, 1);
  world.Step(2);
  EXPECT_FALSE(customer->IsOnCanvas());  // Hidden as soon as goods are back.
  ASSERT_TRUE(world.StepUntil([&] { return table.Stoage().GetObjectCount() == 0; }, 100));
  EXPECT_FALSE(customer->IsFullHand());  // One mini in the box is not a full box.
  ASSERT_TRUE(world.StepUntil([&] { return customer->IsOnCanvas(); }, 100));

  Stock(table, BoxPlaces + 1);
  ASSERT_TRUE(world.StepUntil([&] { return customer->IsFullHand(); }, kVisitFrames));
  EXPECT_EQ(table.Stoage().GetObjectCount(), 2);  // Exactly the box's places were taken.
  auto* box = dynamic_cast<Cup*>(customer->Peek());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(customer->OnHandCount(), 1);
  EXPECT_EQ(box->InBoxList().size(), static_cast<size_t>(BoxPlaces));
  EXPECT_EQ(box->GetKey(), ChocoType::MiniChoco_Dulcett);

  ASSERT_TRUE(world.StepUntil([&] { return customer->IsAllPayment(); }, kVisitFrames));
  EXPECT_EQ(counter->Money(), MiniPrice);  // One box wanted: one price.
  ASSERT_TRUE(world.StepUntil([&] { return !customer->GetGameObject().ActiveSelf(); }, kVisitFrames));
  EXPECT_EQ(pool->IdleCount("Box"), 1u);  // Packed into the bag, the box went back to the pool.
}

TEST_F(CustomerVisitTest, ACupCustomerStacksItsCupsPaysForBothWithoutABagAndWaitsForASeat) {
  counterType = CounterType::Cafe;
  BuildOneAtATime({ChocoType::HotChocoCup, 2});
  Table& table = *tables[0];
  Stock(table, 1);
  StaffCounter(true);
  CustomerAI* customer = WaitForCustomer();
  ASSERT_NE(customer, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return customer->CurStateKey() == "Interaction"; }, kVisitFrames));
  customer->ForecChangeWantProductionCount(2);  // The draw is 1 or 2: take the case of two.
  ASSERT_TRUE(world.StepUntil([&] { return customer->OnHandCount() == 1; }, 100));
  world.StepSeconds(2.0f);
  EXPECT_FALSE(customer->IsFullHand());  // Waits for the second cup.
  EXPECT_EQ(customer->CurStateKey(), "Interaction");

  Stock(table, 1);
  ASSERT_TRUE(world.StepUntil([&] { return customer->IsFullHand(); }, 100));
  const auto& cups = customer->OnHandObjects();
  ASSERT_TRUE(world.StepUntil([&] { return !cups[0]->IsInit() && !cups[1]->IsInit(); }, 100));
  const float rise = cups[1]->GetTransform().Position().y - cups[0]->GetTransform().Position().y;
  EXPECT_NEAR(rise, 0.18f, 0.01f);  // One cup height above the first.

  ASSERT_TRUE(world.StepUntil([&] { return customer->IsAllPayment(); }, kVisitFrames));
  EXPECT_EQ(counter->Money(), 2 * CupPrice);
  EXPECT_EQ(customer->OnHandCount(), 2);  // Cups are not bagged.
  EXPECT_EQ(pool->IdleCount(Const::Key::ShoppingBag), 0u);
  world.StepSeconds(5.0f);
  EXPECT_EQ(QueueIndexOf(*customer), 0);  // No cafe seat: it keeps the front point.
  EXPECT_TRUE(customer->GetGameObject().ActiveSelf());
}

TEST_F(CustomerVisitTest, AFifthCustomerWaitsAtItsTableSpotUntilTheLastQueuePointFrees) {
  SpawnerTuning tuning;
  tuning.defaultSpawnTime = 0.5f;
  tuning.minSeconds = 0.5f;
  tuning.maxCustomerCountPerTable = 5;
  BuildStore({{ChocoType::Dulcett, 5}}, tuning);
  Table& table = *tables[0];
  Stock(table, 10);
  ASSERT_TRUE(world.StepUntil([&] { return Customers().size() == 5; }, kVisitFrames));
  std::vector<CustomerAI*> customers = Customers();
  ASSERT_TRUE(world.StepUntil(
      [&] {
        return std::all_of(customers.begin(), customers.end(), [&](CustomerAI* c) { return QueueIndexOf(*c) >= 0; }) ||
               std::count_if(customers.begin(), customers.end(),
                             [&](CustomerAI* c) { return QueueIndexOf(*c) >= 0; }) == 4;
      },
      kVisitFrames));
  world.StepSeconds(5.0f);  // Everyone has had time to queue.
  auto queued = [&] {
    return std::count_if(customers.begin(), customers.end(), [&](CustomerAI* c) { return QueueIndexOf(*c) >= 0; });
  };
  ASSERT_EQ(queued(), 4);
  CustomerAI* fifth =
      *std::find_if(customers.begin(), customers.end(), [&](CustomerAI* c) { return QueueIndexOf(*c) < 0; });
  EXPECT_TRUE(fifth->IsFullHand());
  EXPECT_TRUE(HoldsTableSpot(*fifth, table));  // Still holds its table spot while it waits.
  EXPECT_EQ(fifth->CounterIndex(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(counter->GetIsEmpty(i)) << i;

  StaffCounter(true);
  ASSERT_TRUE(world.StepUntil([&] { return QueueIndexOf(*fifth) >= 0; }, kVisitFrames));
  EXPECT_EQ(QueueIndexOf(*fifth), 3);  // It takes the last point once that frees.
  EXPECT_FALSE(HoldsTableSpot(*fifth, table));
  ASSERT_TRUE(world.StepUntil([&] { return fifth->IsAllPayment(); }, kVisitFrames));
  EXPECT_EQ(counter->Money(), 5 * DulcettPrice);
}

TEST_F(CustomerVisitTest, APooledCustomerStartsItsNextVisitWithFreshData) {
  BuildOneAtATime();
  Stock(*tables[0], 4);
  StaffCounter(true);
  CustomerAI* first = WaitForCustomer();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return !first->GetGameObject().ActiveSelf(); }, kVisitFrames));
  EXPECT_EQ(first->Payment(), -1);
  EXPECT_EQ(first->NeedMoneyCount(), 0);
  EXPECT_EQ(first->Point(), nullptr);
  EXPECT_FALSE(first->IsInOffice());

  ASSERT_TRUE(world.StepUntil([&] { return first->GetGameObject().ActiveSelf(); }, kVisitFrames));
  EXPECT_EQ(Customers().size(), 1u);  // The same object came back out of the pool.
  EXPECT_EQ(first->OnHandCount(), 0);
  EXPECT_EQ(first->WantProductionCount(), 1);
  EXPECT_FALSE(first->IsAllPayment());
  EXPECT_EQ(first->CurStateKey(), "Move");
  ASSERT_TRUE(world.StepUntil([&] { return !first->GetGameObject().ActiveSelf(); }, kVisitFrames));
  EXPECT_EQ(counter->Money(), 2 * DulcettPrice);
  EXPECT_EQ(tables[0]->Stoage().GetObjectCount(), 2);
}

// A customer spawned just before the last free spot is taken finds nothing to buy and is
// removed at once; the spawner's count must come down with it, or the store stops getting
// customers once the count has crept up to the cap.
TEST_F(CustomerVisitTest, ACustomerWithNothingToBuyLeavesAtOnceAndNoLongerCounts) {
  SpawnerTuning closed;
  closed.maxCustomerCountPerTable = 0;  // No customer until the test lets one in.
  BuildStore({{ChocoType::Dulcett, 1}}, closed);
  Stock(*tables[0], 2);
  spawner->maxCustomerCountPerTable = 1;
  CustomerAI* customer = WaitForCustomer(2);
  ASSERT_NE(customer, nullptr);
  ASSERT_EQ(spawner->GetCustomerCount(), 1);
  DestinationPoint& spot = *tables[0]->destinationData.destinations[0];
  spot.SetIsFull(true);  // Taken by someone else before this customer chose.
  const Engine::Vector3 spawnedAt = customer->GetTransform().Position();

  ASSERT_TRUE(world.StepUntil([&] { return !customer->GetGameObject().ActiveSelf(); }, 100));
  EXPECT_LT((customer->GetTransform().Position() - spawnedAt).Magnitude(), 0.05f);  // Never walked.
  EXPECT_EQ(spawner->GetCustomerCount(), 0);
  EXPECT_EQ(pool->IdleCount(Const::Key::Customer), 1u);

  spot.SetIsFull(false);
  const bool next = world.StepUntil([&] { return !Customers().empty(); }, 400);
  EXPECT_TRUE(next) << spawner->Time() << " " << spawner->GetCustomerCount() << " " << spawner->SpawnInterval();
  EXPECT_EQ(spawner->GetCustomerCount(), 1);
}

}  // namespace
}  // namespace Tavrin::Testing
