// The cafe part of a cup customer's visit, with real customers: seat, cups on the table, leaving.
#include "game/agents/CafeVisitBehaviors.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/DestinationPoint.h"
#include "game/floor/Counter.h"
#include "game/floor/Table.h"
#include "game/floor/TipBox.h"
#include "tests/game/cafe/CafeStore.h"

namespace Tavrin::Testing {
namespace {

constexpr int kVisitFrames = 3000;

class CafeVisitTest : public CafeStore {
 protected:
  /// Each customer draws 1 or 2 cups when it starts taking them: keeps every one at one.
  void WantOneCup() {
    for (CustomerAI* customer : Customers()) {
      if (customer->CurStateKey() == "Interaction" && !customer->IsAllPayment())
        customer->ForecChangeWantProductionCount(1);
    }
  }
};

bool HoldsSeatOf(const CustomerAI& customer, const CafeTable& table) {
  for (const auto& seat : table.destinationData.destinations) {
    if (seat.Get() == customer.Point()) return true;
  }
  return false;
}

bool HoldsWaitSpotOf(const CustomerAI& customer, const CafeController& cafe) {
  for (const auto& spot : cafe.waitSpots.destinations) {
    if (spot.Get() == customer.Point()) return true;
  }
  return false;
}

TEST_F(CafeVisitTest, TwoCupCustomersAtOneFreeSeatTheSecondWaitsOffTheQueueUntilASeatFrees) {
  BuildStore(storeTables, tuning);
  ASSERT_TRUE(world.StepUntil([this] { return Controller().IsInitEnd(); }, 100));
  Controller().OpenTable();
  CafeTable& table = Table(0);
  DestinationPoint* taken = table.GetDestinationPoint();  // One seat is already held.
  ASSERT_NE(taken, nullptr);
  StaffCounter(true);
  Stock(*tables[0], 2);
  ASSERT_TRUE(world.StepUntil(
      [&] {
        WantOneCup();
        return Customers().size() == 2;
      },
      kVisitFrames));

  CustomerAI* seated = nullptr;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        WantOneCup();
        for (CustomerAI* customer : Customers()) {
          if (customer->CafeTable() == &table) seated = customer;
        }
        return seated != nullptr;
      },
      kVisitFrames));
  EXPECT_TRUE(HoldsSeatOf(*seated, table));
  EXPECT_EQ(seated->CurStateKey(), "Interaction");
  ASSERT_TRUE(world.StepUntil([&] { return table.StartTimer(0); }, 100));
  // Seated, the model has sunk onto the chair: lower than the other customer's, who stands.
  world.StepSeconds(0.5f);
  CustomerAI* standing = Customers().front() == seated ? Customers().back() : Customers().front();
  const Engine::Transform* seatedModel = seated->GetTransform().Find("Model");
  const Engine::Transform* standingModel = standing->GetTransform().Find("Model");
  ASSERT_TRUE(seatedModel && standingModel);
  EXPECT_LT(seatedModel->LocalPosition().y, standingModel->LocalPosition().y - 0.2f);
  EXPECT_EQ(table.ChocoCount(), 1);
  EXPECT_EQ(seated->OnHandCount(), 0);

  CustomerAI* waiting = Customers().front() == seated ? Customers().back() : Customers().front();
  ASSERT_TRUE(world.StepUntil(
      [&] {
        WantOneCup();
        return waiting->IsAllPayment();
      },
      kVisitFrames));
  world.StepSeconds(2.0f);
  // No seat: it waits at one of the cafe's waiting spots and the queue behind it moves on.
  EXPECT_EQ(QueueIndexOf(*waiting), -1);
  EXPECT_TRUE(HoldsWaitSpotOf(*waiting, Controller()));
  EXPECT_TRUE(counter->GetIsEmpty(0));
  EXPECT_EQ(waiting->CafeTable(), nullptr);
  EXPECT_EQ(table.ChocoCount(), 1);  // One seat still free for the countdown: nothing drunk.

  taken->SetIsFull(false);
  ASSERT_TRUE(world.StepUntil([&] { return waiting->CafeTable() == &table; }, kVisitFrames));
  EXPECT_TRUE(HoldsSeatOf(*waiting, table));
  for (const auto& spot : Controller().waitSpots.destinations) EXPECT_FALSE(spot->IsFull());
  ASSERT_TRUE(world.StepUntil([&] { return table.IsDirty(); }, kVisitFrames));
  EXPECT_EQ(table.tipBox->Money(), 2 * 2 * TipMoney);  // Two cups, two customers.
  ASSERT_TRUE(world.StepUntil(
      [&] { return !seated->GetGameObject().ActiveSelf() && !waiting->GetGameObject().ActiveSelf(); }, kVisitFrames));
}

TEST_F(CafeVisitTest, AFreedSeatGoesToTheCupCustomerWhoHasWaitedLongest) {
  BuildStore(storeTables, tuning);
  ASSERT_TRUE(world.StepUntil([this] { return Controller().IsInitEnd(); }, 100));
  Controller().OpenTable();
  CafeTable& table = Table(0);
  std::vector<DestinationPoint*> taken;  // Every seat is held.
  while (DestinationPoint* seat = table.GetDestinationPoint()) taken.push_back(seat);
  ASSERT_FALSE(taken.empty());
  StaffCounter(true);
  Stock(*tables[0], 2);
  // The first customer is held back at the door, so the second pays and waits for a seat first.
  CustomerAI* first = WaitForCustomer();
  ASSERT_NE(first, nullptr);
  first->Agent()->SetIsStopped(true);
  ASSERT_TRUE(world.StepUntil(
      [&] {
        WantOneCup();
        return Customers().size() == 2;
      },
      kVisitFrames));
  CustomerAI* second = Customers().front() == first ? Customers().back() : Customers().front();
  // The first is also the older object, first in the update order: without the line, it took the seat.
  ASSERT_EQ(Customers().front(), first);
  ASSERT_TRUE(world.StepUntil(
      [&] {
        WantOneCup();
        return second->IsAllPayment() && HoldsWaitSpotOf(*second, Controller());
      },
      kVisitFrames));
  first->Agent()->SetIsStopped(false);
  ASSERT_TRUE(world.StepUntil(
      [&] {
        WantOneCup();
        return first->IsAllPayment();
      },
      kVisitFrames));
  world.StepSeconds(2.0f);
  ASSERT_EQ(first->CafeTable(), nullptr);

  taken.front()->SetIsFull(false);
  ASSERT_TRUE(world.StepUntil([&] { return second->CafeTable() || first->CafeTable(); }, kVisitFrames));
  EXPECT_EQ(second->CafeTable(), &table);
  EXPECT_EQ(first->CafeTable(), nullptr);
}

}  // namespace
}  // namespace Tavrin::Testing
