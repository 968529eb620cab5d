#pragma once
// The production staff unloading at the table: one item per physics step into the table's
// storage. A table that is already full takes nothing: the whole load goes back to the pool.
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class ProductionAI;

class InteractionGive : public BehaviorInteractionBase {
 public:
  InteractionGive(int32_t weight, ProductionAI& production);

  /// The hands are full.
  bool Condition() override;
  void Logic() override;
  /// Nothing is left, on the hands or in bundles.
  bool EndCondition() override;
  /// Lets go of the table and starts the next round ("Move").
  void Exit() override;

 private:
  ProductionAI& production;
};

}  // namespace Tavrin
