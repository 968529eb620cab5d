/*
 * Gives a production agent its three walks, told apart by what it carries and whether it holds a
 * table. Empty hands lead to MoveToShelf, which chooses the table; a finished load goes to that
 * table; goods without a table go back to their source. Each Exit forces the Interaction state,
 * where the loading, giving or putting back follows.
 */
#include "game/agents/ProductionMoveBehaviors.h"

#include "game/agents/ProductionAI.h"
#include "game/agents/StaffBehaviorHelpers.h"
#include "game/data/Const.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

MoveToShelf::MoveToShelf(int32_t weight_, ProductionAI& production_)
    : BehaviorMoveBase(weight_, production_), production(production_) {}

bool MoveToShelf::Condition() {
  if (production.IsCarrying()) return false;
  // The old table is let go of before the query, so a null answer leaves the agent holding none.
  production.SetTargetTable(nullptr);
  InGameDataManager* data = ManagerTable::InGameDataManager();
  targetTable = data ? data->GetMinWeightTable(&production) : nullptr;
  return static_cast<bool>(targetTable);
}

void MoveToShelf::Enter() {
  Table* table = targetTable.Get();
  production.SetTargetTable(table);
  BehaviorMoveBase::Enter();
  production.SetMoveType(production.IsCartShown() ? 1.0f : 0.0f);
}

Engine::Vector3 MoveToShelf::GetDestination() {
  const Table* table = targetTable.Get();
  return table ? production.SourcePoint(table->TargetData()) : production.GetTransform().Position();
}

void MoveToShelf::Exit() {
  BehaviorMoveBase::Exit();
  // Only the behaviour's own choice is dropped; the agent keeps the table set in Enter, which the
  // loading needs.
  targetTable = nullptr;
  production.ForceChangeState(Const::StateType::Interaction, true);
}

MoveToTargetTable::MoveToTargetTable(int32_t weight_, ProductionAI& production_)
    : BehaviorMoveBase(weight_, production_), production(production_) {}

bool MoveToTargetTable::Condition() {
  // A load still under way with its table held meets none of the three walks' conditions.
  return production.IsCarrying() && production.IsLoaded() && production.TargetTable();
}

void MoveToTargetTable::Enter() {
  BehaviorMoveBase::Enter();
  production.SetMoveType(production.IsCartShown() || production.OnHandCount() > 0 ? 1.0f : 0.0f);
}

Engine::Vector3 MoveToTargetTable::GetDestination() {
  Table* table = production.TargetTable();
  // Without a table the agent's own position is the destination, so it stays put.
  if (!table) return production.GetTransform().Position();
  return StaffBehavior::SlotZeroOr(table->GetDestinationData(), table->GetTransform().Position());
}

void MoveToTargetTable::Exit() {
  BehaviorMoveBase::Exit();
  production.ForceChangeState(Const::StateType::Interaction, true);
}

MoveBackToShelf::MoveBackToShelf(int32_t weight_, ProductionAI& production_)
    : BehaviorMoveBase(weight_, production_), production(production_) {}

bool MoveBackToShelf::Condition() { return production.IsCarrying() && !production.TargetTable(); }

void MoveBackToShelf::Enter() {
  BehaviorMoveBase::Enter();
  production.SetMoveType(1.0f);
}

Engine::Vector3 MoveBackToShelf::GetDestination() { return production.SourcePoint(production.CarriedKind()); }

void MoveBackToShelf::Exit() {
  BehaviorMoveBase::Exit();
  production.ForceChangeState(Const::StateType::Interaction, true);
}

}  // namespace Tavrin
