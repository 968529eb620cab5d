#pragma once
// The customer's cafe visit after paying for hot-chocolate cups: finding a seat and waiting at
// the table. The seats and the drinking timer belong to the cafe; until a stage has one, a cup
// customer finds no seat and keeps waiting at the counter's front point.
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class CustomerAI;

/// Paid with a cup on top: walks to a free cafe seat, waiting at the counter while there is none.
class MoveToCafeTable : public BehaviorMoveBase {
 public:
  MoveToCafeTable(int32_t weight, CustomerAI& customer);

  bool Condition() override;
  void Enter() override;
  /// A free seat's position; the zero point (and waiting) when no seat can be had.
  Engine::Vector3 GetDestination() override;
  /// Never while waiting for a seat; otherwise arrival.
  bool EndCondition() override;

  bool IsWaiting() const { return isWaiting; }

 private:
  CustomerAI& customer;
  bool isWaiting = false;
};

/// Holding cups: sits at the cafe table until the table's timer ends and the table sends the
/// customer on ("Move").
class InteractionWaitCafeTimer : public BehaviorInteractionBase {
 public:
  InteractionWaitCafeTimer(int32_t weight, CustomerAI& customer);

  bool Condition() override;
  void Logic() override {}
  /// Never: the cafe table ends the visit.
  bool EndCondition() override;

 private:
  CustomerAI& customer;
};

}  // namespace Tavrin
