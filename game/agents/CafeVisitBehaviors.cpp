/*
 * Takes a customer who has paid for cups to a cafe seat and through its stay at the table.
 * MoveToCafeTable reserves a seat or, failing that, a waiting spot, and tries again in Logic()
 * until it is seated. Its Exit() joins the table, stores it on the customer and only then forces
 * the Interaction state. There InteractionWaitCafeTimer reads that table back, hands the cups over
 * and starts the timer.
 */
#include "game/agents/CafeVisitBehaviors.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/TweenRunner.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/DestinationPoint.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeTable.h"
#include "game/data/Const.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

namespace {
constexpr float LookAtSeconds = 0.3f;

bool HoldsHotChocoCup(const CustomerAI& customer) {
  const InteractionObjectBase* top = customer.Peek();
  return top && top->Key() == ChocoType::HotChocoCup;
}

/// The seated flag of the customer's animation (the agents' animator sinks the model onto the seat).
void SetSitting(CustomerAI& customer, bool sitting) {
  if (AnimationPlayer* player = customer.AnimationPlayer()) player->PlayByParam(Const::AnimationKey::StartSit, sitting);
}
}  // namespace

MoveToCafeTable::MoveToCafeTable(int32_t weight, CustomerAI& customer_)
    : BehaviorMoveBase(weight, customer_), customer(customer_) {}

CafeTable* MoveToCafeTable::TargetTable() const { return targetTable.Get(); }

bool MoveToCafeTable::Condition() { return HoldsHotChocoCup(customer) && customer.IsAllPayment(); }

void MoveToCafeTable::Enter() {
  customer.SetMoveAnimation(true);
  const Engine::Vector3 destination = GetDestination();
  // The zero point means that neither a seat nor a spot was had; the customer then stands still at
  // the point it already holds.
  const bool walks = !(destination == Engine::Vector3::Zero());
  if (walks) {
    if (Engine::NavMeshAgent* agent = customer.Agent()) agent->SetDestination(destination);
  }
  customer.SetMoveAnimation(walks);
}

Engine::Vector3 MoveToCafeTable::GetDestination() {
  isWaiting = true;  // Until a seat is taken.
  if (DestinationPoint* seat = TakeSeat()) return seat->GetTransform().Position();
  if (DestinationPoint* spot = TakeWaitSpot()) return spot->GetTransform().Position();
  return Engine::Vector3::Zero();
}

void MoveToCafeTable::HoldInstead(DestinationPoint& point) {
  // Frees the old point for others before the swap. The new point's full flag is not touched here.
  if (DestinationPoint* held = customer.Point()) held->SetIsFull(false);
  customer.SetPoint(nullptr);
  customer.SetPoint(&point);
}

DestinationPoint* MoveToCafeTable::TakeWaitSpot() {
  // One spot per wait: without this check a waiting customer could swap spot for spot on each
  // physics step.
  if (atWaitSpot) return nullptr;
  CafeController* cafe = ManagerTable::CafeController();
  DestinationPoint* spot = cafe ? cafe->TakeWaitSpot() : nullptr;
  if (!spot) return nullptr;
  HoldInstead(*spot);  // The counter's front point goes to the next customer.
  atWaitSpot = true;
  return spot;
}

DestinationPoint* MoveToCafeTable::TakeSeat() {
  CafeController* cafe = ManagerTable::CafeController();
  if (!cafe) return nullptr;
  CafeTable* table = nullptr;
  DestinationPoint* seat =
      cafe->IsFirstToSeat(*this) && cafe->GetCanUseTable(table) ? table->GetDestinationPoint() : nullptr;
  targetTable = seat ? table : nullptr;
  if (!seat) {
    // Reached again on each failed try, so joining has to put up with a customer who is already in
    // the line.
    cafe->JoinSeatLine(customer, *this);
    return nullptr;
  }
  cafe->LeaveSeatLine(*this);
  // The point held while waiting (a waiting spot, or the counter's front) is given up.
  HoldInstead(*seat);
  // Ends the retries in Logic() and lets EndCondition() hold on arrival.
  isWaiting = false;
  atWaitSpot = false;
  return seat;
}

void MoveToCafeTable::Logic() {
  if (!isWaiting || targetTable) return;
  DestinationPoint* next = TakeSeat();
  // A seat comes before a spot, so a customer with no spot yet can go straight from the counter to
  // a table.
  if (!next) next = TakeWaitSpot();
  if (next) {
    if (Engine::NavMeshAgent* agent = customer.Agent()) agent->SetDestination(next->GetTransform().Position());
    customer.SetMoveAnimation(true);
    return;
  }
  // At a spot the walking animation runs until arrival. With no spot the customer has not set off,
  // and the animation stays off as Enter() left it.
  if (atWaitSpot) customer.SetMoveAnimation(!customer.IsArrive());
}

bool MoveToCafeTable::EndCondition() { return !isWaiting && customer.IsArrive(); }

void MoveToCafeTable::Exit() {
  // Kept in a local because targetTable is cleared below, before the table is joined.
  CafeTable* table = targetTable.Get();
  if (table) Engine::Tweens(customer).LookAt(customer.GetTransform(), table->GetTransform().Position(), LookAtSeconds);
  BehaviorMoveBase::Exit();
  if (isWaiting) {
    // A customer stopped while waiting has to leave the line, or it could stay first and hold up
    // those behind it.
    if (CafeController* cafe = ManagerTable::CafeController()) cafe->LeaveSeatLine(*this);
  }
  isWaiting = false;
  atWaitSpot = false;
  targetTable = nullptr;
  if (!table) return;  // Stopped before it had a seat: nothing to sit at.
  SetSitting(customer, true);
  table->AddCustomer(customer);
  // SetCafeTable() ignores a new table while one is held, so the old one is cleared first.
  customer.SetCafeTable(nullptr);
  customer.SetCafeTable(table);
  customer.ForceChangeState(Const::StateType::Interaction, true);
}

InteractionWaitCafeTimer::InteractionWaitCafeTimer(int32_t weight, CustomerAI& customer_)
    : BehaviorInteractionBase(weight, customer_), customer(customer_) {}

bool InteractionWaitCafeTimer::Condition() { return HoldsHotChocoCup(customer); }

void InteractionWaitCafeTimer::Enter() {
  BehaviorInteractionBase::Enter();
  CafeTable* table = customer.CafeTable();
  if (!table) return;
  // Read once, since each Pop() shrinks the hand: with 3 cups, asking again on every pass would
  // stop after 2.
  const int32_t held = customer.OnHandCount();
  for (int32_t i = 0; i < held; ++i) table->AddChoco(customer.Pop());
  table->SetStartTimer();
}

bool InteractionWaitCafeTimer::EndCondition() { return false; }

void InteractionWaitCafeTimer::Exit() {
  BehaviorInteractionBase::Exit();
  SetSitting(customer, false);
  // Has to follow the base Exit(), which turns the walking animation off.
  customer.SetMoveAnimation(true);
}

}  // namespace Tavrin
