/*
 * Fills the production agent's Move and Interaction states with their behaviours; the Wait state
 * gets none. The two filled states alternate, since each walk ends by forcing Interaction.
 */
#include "game/agents/ProductionStates.h"

#include "game/agents/ProductionAI.h"
#include "game/agents/ProductionGiveBehaviors.h"
#include "game/agents/ProductionLoadBehaviors.h"
#include "game/agents/ProductionMoveBehaviors.h"

namespace Tavrin {

ProductionMoveState::ProductionMoveState(ProductionAI& production_) : StateBase(production_), production(production_) {}

void ProductionMoveState::GenerateBehavior() {
  // The conditions exclude one another: the first needs empty hands, the second goods and a table,
  // the third goods without a table.
  AddBehavior<MoveToShelf>(0, production);
  AddBehavior<MoveToTargetTable>(1, production);
  AddBehavior<MoveBackToShelf>(2, production);
}

ProductionInteractionState::ProductionInteractionState(ProductionAI& production_)
    : StateBase(production_), production(production_) {}

void ProductionInteractionState::GenerateBehavior() {
  AddBehavior<InteractionOnCart>(0, production);
  AddBehavior<InteractionProductionOnHand>(1, production);
  AddBehavior<InteractionGive>(2, production);
  AddBehavior<InteractionPutBack>(3, production);
}

ProductionWaitState::ProductionWaitState(ProductionAI& production) : StateBase(production) {}

}  // namespace Tavrin
