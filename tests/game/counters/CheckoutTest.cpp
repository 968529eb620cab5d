// Checkout as the counter sees it, with a scripted customer: the queue, staffing, the bag.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Const.h"
#include "game/floor/ShoppingBag.h"
#include "game/player/PlayerController.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/counters/CounterFixture.h"

namespace Tavrin::Testing {
namespace {

// Drives the counter directly with scripted customers in place of real shoppers, so each test
// decides when one queues, gets a bag, pays or disappears.
class CheckoutTest : public CounterFixture {};

TEST_F(CheckoutTest, CustomersLineUpBehindTheTailAndWaitWithoutAPointWhenTheQueueIsFull) {
  BuildWithCounter();
  ASSERT_EQ(counter->GetDestinationCount(), 4);
  std::vector<ScriptedCustomer*> customers;
  // One customer more than the four points: indexes 0 to 3 get a point, the fifth gets false and a
  // null point but still counts as waiting.
  for (int32_t i = 0; i < 5; ++i) {
    ScriptedCustomer& customer = AddCustomer({0.0f, 0.0f, -5.0f - static_cast<float>(i)});
    DestinationPoint* point = nullptr;
    const bool found = counter->GetDestination(customer, point);
    EXPECT_EQ(found, i < 4) << i;
    EXPECT_EQ(point, i < 4 ? counter->destinationData.destinations[static_cast<size_t>(i)].Get() : nullptr) << i;
    EXPECT_EQ(customer.counterIndex, i) << i;  // The fifth gets the waiting count instead.
    customers.push_back(&customer);
  }
  EXPECT_EQ(counter->GetWaitingCount(), 5);
  EXPECT_FALSE(counter->GetIsEmptyLastPoint());
  // Indexes just outside 0 to 3 are reported as not empty, so nobody is sent to a point that does
  // not exist.
  EXPECT_FALSE(counter->GetIsEmpty(-1));
  EXPECT_FALSE(counter->GetIsEmpty(4));

  // The front customer pays and leaves; a gap at the front is not taken by a newcomer.
  counter->destinationData.destinations[0]->SetIsFull(false);
  // Takes the front customer off the waiting list. The point was freed separately on the line
  // before, and a leaving customer needs both steps.
  counter->Exit();
  EXPECT_EQ(counter->GetWaitingCount(), 4);
  EXPECT_EQ(counter->WaitingCustomerList().front().Get(), customers[1]);
  EXPECT_TRUE(counter->GetIsEmpty(0));
  ScriptedCustomer& late = AddCustomer({0.0f, 0.0f, -12.0f});
  DestinationPoint* point = nullptr;
  // Refused although point 0 is free, because the last point is still taken; newcomers join behind
  // the tail and do not jump into a gap.
  EXPECT_FALSE(counter->GetDestination(late, point));

  // Moving up: the second takes the front point (marked), the last point frees.
  DestinationPoint* front = counter->GetPointByIndex(0);
  // The lookup itself marked the point: it was free a moment ago and nothing else has set it.
  // Calling it just to look would therefore reserve the point.
  EXPECT_TRUE(front->IsFull());
  // Without an argument the call yields the last point, and freeing that one is what opens the
  // queue to newcomers again.
  counter->GetPointByIndex()->SetIsFull(false);
  EXPECT_TRUE(counter->GetIsEmptyLastPoint());
  EXPECT_EQ(counter->GetPointByIndex(7), nullptr);
}

TEST_F(CheckoutTest, ThePlayerStaffsTheCounterOnlyWhileOnThePadACashierForGood) {
  BuildWithCounter();
  counter->Open();
  Enter(*counterPad, PlayerBody());
  EXPECT_TRUE(counter->IsPlayerOnCounter());
  Leave(*counterPad, PlayerBody());
  EXPECT_FALSE(counter->IsPlayerOnCounter());

  // Another body changes nothing.
  ScriptedCustomer& shopper = AddCustomer({0.0f, 0.0f, 1.3f});
  Enter(*counterPad, *shopper.GetComponent<Engine::Collider>());
  EXPECT_FALSE(counter->IsPlayerOnCounter());

  ScriptedCustomer& cashier = AddCustomer({0.0f, 0.0f, 1.3f});
  // The tag has to be set before the contact. The body is the same kind as the shopper above, so
  // only the tag makes it a cashier.
  cashier.GetGameObject().SetTag(std::string(Const::Tag::Casher));
  Enter(*counterPad, *cashier.GetComponent<Engine::Collider>());
  EXPECT_TRUE(counter->IsPlayerOnCounter());
  EXPECT_TRUE(counter->AutoCashier());
  EXPECT_EQ(cashier.lookAtCount, 1);
  // A player coming and going clears the staffing when alone, as shown above, but must not do so
  // once a cashier has taken over.
  Enter(*counterPad, PlayerBody());
  Leave(*counterPad, PlayerBody());
  EXPECT_TRUE(counter->IsPlayerOnCounter());
}

TEST_F(CheckoutTest, APlayerWalkingOntoThePadStaffsTheCounter) {
  BuildWithCounter();
  counter->Open();
  // Moves the body and lets the world detect the contact, unlike the test above, which reports it
  // through Enter and Leave.
  player->GetTransform().SetPosition(counterPad->GetTransform().Position());
  ASSERT_TRUE(world.StepUntil([this] { return counter->IsPlayerOnCounter(); }, 20));
  player->GetTransform().SetPosition({-30.0f, 0.0f, -30.0f});
  ASSERT_TRUE(world.StepUntil([this] { return !counter->IsPlayerOnCounter(); }, 20));
}

TEST_F(CheckoutTest, GoodsArePackedIntoABagThatEndsInTheCustomersHand) {
  // Chosen before the counter is built, because the bag's mesh and type are checked against it
  // later.
  counterType = CounterType::Brolas;
  BuildWithCounter();
  counter->Open();
  ScriptedCustomer& customer = AddCustomer({0.0f, 0.0f, -1.0f}, 3);
  counter->MakeBag(customer);
  EXPECT_FALSE(counter->IsEndBagRoutine());
  counter->MakeBag(customer);  // Already packing: no second bag.
  ASSERT_TRUE(world.StepUntil([this] { return counter->IsEndBagRoutine(); }, 200));

  // Three goods went in and one bag is left in the hand, which also shows that the second MakeBag
  // call added nothing.
  ASSERT_EQ(customer.OnHandCount(), 1);
  auto* bag = dynamic_cast<ShoppingBag*>(customer.hands.front().Get());
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->GetTransform().Parent(), customer.hand.Get());
  EXPECT_TRUE(Engine::Vector3::Approximately(bag->GetTransform().Position(), customer.hand->Position()));
  EXPECT_EQ(bag->MyMesh()->SharedMesh(), bag->GetMeshByCounterType(CounterType::Brolas));
  EXPECT_EQ(bag->CounterType(), CounterType::Brolas);  // The bag belongs to the counter that packed it.
  world.StepSeconds(1.2f);  // The packed goods shrink back into the pool.
  EXPECT_EQ(pool->IdleCount(ToString(ChocoType::Dulcett)), 3u);

  // Then the customer pays: its notes fly onto the pile.
  counter->PayMent(2, 10, customer);
  ASSERT_TRUE(world.StepUntil([this] { return counter->IsEndRoutine(); }, 20));
  EXPECT_EQ(counter->Count(), 2);
  EXPECT_EQ(counter->Money(), 10);
}

TEST_F(CheckoutTest, PackingEndsForAnEmptyHandedOrVanishedCustomer) {
  BuildWithCounter();
  counter->Open();
  ScriptedCustomer& empty = AddCustomer({0.0f, 0.0f, -1.0f});
  // With no goods to pack the routine must still end, or the counter would stay busy and ignore
  // the next MakeBag call.
  counter->MakeBag(empty);
  ASSERT_TRUE(world.StepUntil([this] { return counter->IsEndBagRoutine(); }, 200));
  ASSERT_EQ(empty.OnHandCount(), 1);  // Still handed its bag.
  EXPECT_NE(dynamic_cast<ShoppingBag*>(empty.hands.front().Get()), nullptr);

  ScriptedCustomer& leaving = AddCustomer({0.0f, 0.0f, -1.0f}, 2);
  counter->MakeBag(leaving);
  // Two steps let the packing begin, so the customer disappears in the middle of it and not before
  // it starts.
  world.Step(2);
  world.App().Destroy(leaving.GetGameObject());
  // The routine has to end without its customer; otherwise the counter would wait for good on
  // someone who no longer exists.
  EXPECT_TRUE(world.StepUntil([this] { return counter->IsEndBagRoutine(); }, 200));
}

}  // namespace
}  // namespace Tavrin::Testing
