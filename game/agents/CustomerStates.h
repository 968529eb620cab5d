#pragma once
// The customer's three states. "Wait" holds no behaviour (a customer never waits in it); "Move"
// walks to a table, the counter, a cafe seat or the exit; "Interaction" takes goods, pays or sits.
#include "game/agents/StateBase.h"

namespace Tavrin {

class CustomerAI;

class CustomerWaitState : public StateBase {
 public:
  explicit CustomerWaitState(CustomerAI& customer);
  void GenerateBehavior() override {}
};

/// MoveToTable (0), MoveToCounter (1), MoveToCafeTable (2), MoveToExit (3).
class CustomerMoveState : public StateBase {
 public:
  explicit CustomerMoveState(CustomerAI& customer);
  void GenerateBehavior() override;

 private:
  CustomerAI& customer;
};

/// InteractionOnHand (0), InteractionPayMent (1), InteractionWaitCafeTimer (2).
class CustomerInteractionState : public StateBase {
 public:
  explicit CustomerInteractionState(CustomerAI& customer);
  void GenerateBehavior() override;

 private:
  CustomerAI& customer;
};

}  // namespace Tavrin
