#pragma once
// The production staff unloading: at the table, one item per physics step into its storage
// until nothing is left or the table is full; what it cannot take goes on to another table of its
// kind with room, or back to the shelf (or the cafe's cup storage), where it is put back one item
// per OnHandDuration. A full source takes nothing more: the rest goes back to the pool, as stock
// the vendor or the machine would only make again.
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class ProductionAI;

class InteractionGive : public BehaviorInteractionBase {
 public:
  InteractionGive(int32_t weight, ProductionAI& production);

  /// The load is done and a table is held.
  bool Condition() override;
  void Logic() override;
  /// Nothing is left, or the table takes no more.
  bool EndCondition() override;
  /// Lets go of the table (holding the next table of its kind with room when something is left)
  /// and walks on ("Move").
  void Exit() override;

 private:
  ProductionAI& production;
  bool tableFull = false;
};

class InteractionPutBack : public BehaviorInteractionBase {
 public:
  InteractionPutBack(int32_t weight, ProductionAI& production);

  /// Something is carried and no table is held.
  bool Condition() override;
  void Logic() override;
  /// Nothing is left.
  bool EndCondition() override;
  /// A new round ("Move").
  void Exit() override;

 private:
  ProductionAI& production;
  float delayTime = 0.0f;  ///< Since the last item. [s]
};

}  // namespace Tavrin
