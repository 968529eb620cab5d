#pragma once
// The production staff's three states. "Move" walks to a shelf or to the table, "Interaction"
// loads (cart or hands, cups by hand), gives, or puts back what no table took; "Wait" holds
// nothing (a new or fired agent idles).
#include "game/agents/StateBase.h"

namespace Tavrin {

class ProductionAI;

/// MoveToShelf (0), MoveToTargetTable (1), MoveBackToShelf (2).
class ProductionMoveState : public StateBase {
 public:
  explicit ProductionMoveState(ProductionAI& production);
  void GenerateBehavior() override;

 private:
  ProductionAI& production;
};

/// InteractionOnCart (0), InteractionProductionOnHand (1), InteractionGive (2), InteractionPutBack (3).
class ProductionInteractionState : public StateBase {
 public:
  explicit ProductionInteractionState(ProductionAI& production);
  void GenerateBehavior() override;

 private:
  ProductionAI& production;
};

class ProductionWaitState : public StateBase {
 public:
  explicit ProductionWaitState(ProductionAI& production);
  void GenerateBehavior() override {}
};

}  // namespace Tavrin
