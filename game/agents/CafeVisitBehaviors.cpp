#include "game/agents/CafeVisitBehaviors.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/agents/CustomerAI.h"
#include "game/floor/InteractionObjectBase.h"

namespace Tavrin {

namespace {
bool HoldsHotChocoCup(const CustomerAI& customer) {
  const InteractionObjectBase* top = customer.Peek();
  return top && top->Key() == ChocoType::HotChocoCup;
}
}  // namespace

MoveToCafeTable::MoveToCafeTable(int32_t weight, CustomerAI& customer_)
    : BehaviorMoveBase(weight, customer_), customer(customer_) {}

bool MoveToCafeTable::Condition() { return HoldsHotChocoCup(customer) && customer.IsAllPayment(); }

void MoveToCafeTable::Enter() {
  customer.SetMoveAnimation(true);
  const Engine::Vector3 destination = GetDestination();
  const bool walks = !isWaiting && !(destination == Engine::Vector3::Zero());
  if (walks) {
    if (Engine::NavMeshAgent* agent = customer.Agent()) agent->SetDestination(destination);
  }
  customer.SetMoveAnimation(walks);
}

Engine::Vector3 MoveToCafeTable::GetDestination() {
  // No cafe seats in this store yet: wait at the counter's front point, which stays held.
  isWaiting = true;
  return Engine::Vector3::Zero();
}

bool MoveToCafeTable::EndCondition() { return !isWaiting && customer.IsArrive(); }

InteractionWaitCafeTimer::InteractionWaitCafeTimer(int32_t weight, CustomerAI& customer_)
    : BehaviorInteractionBase(weight, customer_), customer(customer_) {}

bool InteractionWaitCafeTimer::Condition() { return HoldsHotChocoCup(customer); }

bool InteractionWaitCafeTimer::EndCondition() { return false; }

}  // namespace Tavrin
