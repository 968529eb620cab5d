#pragma once
// The customer's cafe visit after paying for hot-chocolate cups: taking a cafe seat and drinking
// at the table. The cafe controller finds the table, the table owns the seats and the drinking
// timer. A cup customer without a seat gives up the counter's front point for one of the cafe's
// waiting spots, so the queue behind it moves on (it keeps the front point only while every spot
// is taken), and asks for a seat again every physics step; seats go to the waiters in the order
// they began to wait (the cafe controller keeps the line).
#include "engine/core/Object.h"
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class CafeTable;
class CustomerAI;
class DestinationPoint;

/// Paid with a cup on top: walks to a free cafe seat, waiting at a waiting spot while there is none.
class MoveToCafeTable : public BehaviorMoveBase {
 public:
  MoveToCafeTable(int32_t weight, CustomerAI& customer);

  bool Condition() override;
  void Enter() override;
  /// Reserves a seat of the first usable cafe table and gives its position; without a seat
  /// (waiting) a waiting spot's, or the zero point when no spot is free either.
  Engine::Vector3 GetDestination() override;
  /// While waiting: takes a seat as soon as a table has one, else a waiting spot once one frees.
  void Logic() override;
  /// Never while waiting for a seat; otherwise arrival.
  bool EndCondition() override;
  /// Turns to the table, sits down, joins the table and moves on to "Interaction".
  void Exit() override;

  bool IsWaiting() const { return isWaiting; }
  CafeTable* TargetTable() const;

 private:
  /// Reserves a seat of the first usable cafe table and holds it instead of the point held so
  /// far; the seat, or nullptr (waiting on) when none can be had.
  DestinationPoint* TakeSeat();
  /// Holds a free waiting spot of the cafe instead of the point held so far (once per wait).
  DestinationPoint* TakeWaitSpot();
  void HoldInstead(DestinationPoint& point);

  CustomerAI& customer;
  Engine::Ref<CafeTable> targetTable;
  bool isWaiting = false;
  bool atWaitSpot = false;  ///< A waiting spot is held.
};

/// Seated with cups: puts them on the table and drinks until the table's timer ends and the table
/// sends the customer on ("Move").
class InteractionWaitCafeTimer : public BehaviorInteractionBase {
 public:
  InteractionWaitCafeTimer(int32_t weight, CustomerAI& customer);

  bool Condition() override;
  void Enter() override;
  void Logic() override {}
  /// Never: the cafe table ends the visit.
  bool EndCondition() override;
  /// Gets up and walks on with empty hands.
  void Exit() override;

 private:
  CustomerAI& customer;
};

}  // namespace Tavrin
