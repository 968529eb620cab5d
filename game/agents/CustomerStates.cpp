/*
 * Equips the customer's Move and Interaction states with their behaviours, each created with its
 * weight and the customer it acts on. The two states feed each other: arriving at a table forces
 * Interaction, and leaving InteractionOnHand forces Move again.
 */
#include "game/agents/CustomerStates.h"

#include "game/agents/CafeVisitBehaviors.h"
#include "game/agents/CheckoutBehaviors.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/CustomerMoveBehaviors.h"
#include "game/agents/InteractionOnHand.h"

namespace Tavrin {

CustomerWaitState::CustomerWaitState(CustomerAI& customer) : StateBase(customer) {}

CustomerMoveState::CustomerMoveState(CustomerAI& customer_) : StateBase(customer_), customer(customer_) {}

void CustomerMoveState::GenerateBehavior() {
  AddBehavior<MoveToTable>(0, customer);
  AddBehavior<MoveToCounter>(1, customer, MoveToCounter::DefaultDelayTime);
  AddBehavior<MoveToCafeTable>(2, customer);
  // Never competes with MoveToTable: that one refuses a customer who has paid, this one requires
  // it.
  AddBehavior<MoveToExit>(3, customer);
}

CustomerInteractionState::CustomerInteractionState(CustomerAI& customer_) : StateBase(customer_), customer(customer_) {}

void CustomerInteractionState::GenerateBehavior() {
  AddBehavior<InteractionOnHand>(0, customer);
  AddBehavior<InteractionPayMent>(1, customer);
  AddBehavior<InteractionWaitCafeTimer>(2, customer);
}

}  // namespace Tavrin
