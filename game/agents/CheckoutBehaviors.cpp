/*
 * Brings a customer from its table to the counter, up the queue and through payment. MoveToCounter
 * swaps the held point for a queue point and moves forward one index at a time; once at index 0 it
 * forces the Interaction state. InteractionPayMent then bags and pays in separate Logic() steps,
 * each waiting for the counter's routines, and its exit forces Move. Both conditions ask for full
 * hands and no payment yet, so paying is what keeps the customer from queueing again.
 */
#include "game/agents/CheckoutBehaviors.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/Cup.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/DestinationPoint.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/floor/Counter.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

namespace {

/// The counter of the top item's counter kind, or nullptr.
Counter* CounterOfTopItem(const CustomerAI& customer) {
  const InteractionObjectBase* top = customer.Peek();
  InGameDataManager* dataManager = ManagerTable::InGameDataManager();
  if (!top || !dataManager) return nullptr;
  return dataManager->GetCounterByType(top->CounterType());
}

bool TopIsHotChocoCup(const CustomerAI& customer) {
  const InteractionObjectBase* top = customer.Peek();
  return top && top->Key() == ChocoType::HotChocoCup;
}

/// count x each, held within the 32-bit range.
int32_t SaturatingProduct(int32_t count, int32_t each) {
  // Multiplied in 64 bits and then clamped: 100,000 x 30,000 is 3,000,000,000, which becomes
  // 2,147,483,647 instead of wrapping to a negative price.
  const int64_t product = static_cast<int64_t>(count) * each;
  return static_cast<int32_t>(std::clamp<int64_t>(product, INT32_MIN, INT32_MAX));
}

void StopState(CustomerAI& customer) {
  if (StateBase* state = customer.CurState()) state->Stop(true);
}

}  // namespace

MoveToCounter::MoveToCounter(int32_t weight, CustomerAI& customer_, float delayTime)
    : BehaviorMoveBase(weight, customer_), customer(customer_), delayTimeSeconds(delayTime) {}

bool MoveToCounter::Condition() { return !customer.IsAllPayment() && customer.IsFullHand(); }

void MoveToCounter::Enter() {
  customer.SetMoveAnimation(true);
  const Engine::Vector3 destination = GetDestination();
  const bool walks = !(destination == Engine::Vector3::Zero());
  if (walks) {
    if (Engine::NavMeshAgent* agent = customer.Agent()) agent->SetDestination(destination);
  }
  customer.SetMoveAnimation(walks);
}

Engine::Vector3 MoveToCounter::GetDestination() {
  counter = CounterOfTopItem(customer);
  DestinationPoint* point = nullptr;
  const bool found = counter && counter->GetDestination(customer, point);
  // Index 0 is the front. A customer given point 2 waits, one given point 0 goes straight on to
  // pay; point is read only when one was found.
  isWaiting = !found || point->Index() != 0;
  if (!counter) {
    StopState(customer);
    return Engine::Vector3::Zero();
  }
  if (!found) return Engine::Vector3::Zero();  // Queue full: wait at the table spot, still held.
  // The old point is freed only once a queue point is certain, so a customer facing a full queue
  // does not lose its place.
  if (DestinationPoint* held = customer.Point()) held->SetIsFull(false);
  customer.SetPoint(nullptr);
  customer.SetPoint(point);
  return point->GetTransform().Position();
}

void MoveToCounter::MoveToPoint(DestinationPoint& point) {
  if (DestinationPoint* held = customer.Point()) held->SetIsFull(false);
  customer.SetPoint(nullptr);
  customer.SetPoint(&point);
  if (Engine::NavMeshAgent* agent = customer.Agent()) agent->SetDestination(point.GetTransform().Position());
}

void MoveToCounter::Logic() {
  if (!isWaiting || !counter) return;
  time += customer.GetClock().FixedDeltaTime();
  if (!(time > delayTimeSeconds)) return;
  // Starts again from zero, so time beyond the delay is dropped and at most one move is made per
  // check.
  time = 0.0f;

  DestinationPoint* taken = nullptr;
  const int32_t index = customer.CounterIndex();
  // A customer inside the queue looks only at the point directly ahead, index 3 at index 2, so
  // nobody overtakes. Otherwise it can join only at the last point, once that is empty.
  if (customer.Point() && index < counter->GetDestinationCount()) {
    if (counter->GetIsEmpty(index - 1)) taken = counter->GetPointByIndex(index - 1);
  } else if (counter->GetIsEmptyLastPoint()) {
    taken = counter->GetPointByIndex();
  }
  if (taken) {
    customer.SetCounterIndex(taken->Index());
    MoveToPoint(*taken);
    // Moving from 1 to 0 ends the wait, after which EndCondition() needs only the arrival.
    isWaiting = taken->Index() != 0;
  }
  // A point taken just now counts as walking without asking IsArrive().
  customer.SetMoveAnimation(taken || !customer.IsArrive());
}

bool MoveToCounter::EndCondition() { return !isWaiting && customer.IsArrive(); }

void MoveToCounter::Exit() {
  BehaviorMoveBase::Exit();
  customer.ForceChangeState(Const::StateType::Interaction, true);
  if (counter) customer.LookAtRotate(counter->GetTransform().Position());
  isWaiting = false;
  // Cleared only after the turn above, which still needs the counter's position.
  counter = nullptr;
  time = 0.0f;
}

InteractionPayMent::InteractionPayMent(int32_t weight, CustomerAI& customer_)
    : BehaviorInteractionBase(weight, customer_), customer(customer_) {}

bool InteractionPayMent::Condition() { return customer.IsFullHand() && !customer.IsAllPayment(); }

void InteractionPayMent::Enter() {
  BehaviorInteractionBase::Enter();
  counter = CounterOfTopItem(customer);
  const InteractionObjectBase* top = customer.Peek();
  targetData = nullptr;
  InGameDataManager* dataManager = ManagerTable::InGameDataManager();
  if (top && dataManager) {
    // A container is priced by its contents: GetKey() gives the kind of its first item, while
    // Key() would give the container's own kind.
    const auto* container = dynamic_cast<const Cup*>(top);
    ObjectData* found = nullptr;
    if (dataManager->TryGetObjectData(container ? container->GetKey() : top->Key(), found)) targetData = found;
  }
  if (!counter || !targetData) StopState(customer);
}

void InteractionPayMent::Logic() {
  if (!counter || !targetData) return;
  if (!counter->IsPlayerOnCounter()) return;  // Checkout waits for the player or a cashier.
  // Steps after payment stop here while the notes are still flying, so the customer is charged
  // once.
  if (customer.IsAllPayment()) return;
  if (TopIsHotChocoCup(customer)) isMakeBag = true;  // Cups are not bagged.
  if (!counter->IsEndBagRoutine()) return;
  // The flag means bagging has been started or is not needed. The step that starts it returns, and
  // later steps wait at IsEndBagRoutine() above before any payment.
  if (!isMakeBag) {
    isMakeBag = true;
    counter->MakeBag(customer);
    return;
  }
  if (!counter->IsEndRoutine()) return;
  customer.PayMent();
  // The whole order is charged at once: 3 wanted at a price of 20 and 2 notes each makes 60 and 6
  // notes.
  const int32_t count = customer.WantProductionCount();
  counter->PayMent(SaturatingProduct(count, targetData->MoneyCount()), SaturatingProduct(count, targetData->Price()),
                   customer);
}

bool InteractionPayMent::EndCondition() { return counter && customer.IsAllPayment() && counter->IsEndRoutine(); }

void InteractionPayMent::Exit() {
  BehaviorInteractionBase::Exit();
  if (counter) counter->Exit();
  // A cup customer keeps the front point, which MoveToCafeTable frees when it finds a seat or a
  // spot. Other customers free it here so the queue can move up.
  if (!TopIsHotChocoCup(customer)) {
    if (DestinationPoint* held = customer.Point()) held->SetIsFull(false);
    customer.SetPoint(nullptr);
  }
  customer.ForceChangeState(Const::StateType::Move, true);
  targetData = nullptr;
  counter = nullptr;
  // Behaviours are reused on later visits; a flag left true would skip the next customer's bag.
  isMakeBag = false;
}

}  // namespace Tavrin
