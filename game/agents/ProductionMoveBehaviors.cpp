#include "game/agents/ProductionMoveBehaviors.h"

#include "engine/core/Log.h"
#include "game/agents/CafeCupSource.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/StaffBehaviorHelpers.h"
#include "game/data/Const.h"
#include "game/floor/Shelf.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

MoveToShelf::MoveToShelf(int32_t weight_, ProductionAI& production_)
    : BehaviorMoveBase(weight_, production_), production(production_) {}

bool MoveToShelf::Condition() { return !production.IsFullHand(); }

void MoveToShelf::Enter() {
  InGameDataManager* data = ManagerTable::InGameDataManager();
  Table* table = data ? data->GetMinWeightTable() : nullptr;
  targetTable = table;
  if (!table) {
    if (StateBase* state = production.CurState()) state->Stop(true);
    return;
  }
  production.SetTargetTable(table);
  targetShelf = data->GetShelfByTargetData(table->TargetData());
  if (Storage* goods = table->storage.Get()) goods->UpdateWeight(true);
  BehaviorMoveBase::Enter();
  production.SetMoveType(production.IsCartShown() ? 1.0f : 0.0f);
}

Engine::Vector3 MoveToShelf::GetDestination() {
  const Engine::Vector3 here = production.GetTransform().Position();
  Table* table = targetTable.Get();
  if (Shelf* shelf = targetShelf.Get())
    return StaffBehavior::SlotZeroOr(shelf->GetDestinationData(), shelf->GetTransform().Position());
  if (table && table->TargetData() == ChocoType::HotChocoCup) {
    const CafeCupSource* cafe = FindCafeCupSource(production.App());
    if (const Engine::Transform* point = cafe ? cafe->ShelfPoint() : nullptr) return point->Position();
    Engine::Log::Error("Staff {0}: no cafe hands out cups for table {1}", production.GetGameObject().Name(),
                       table->Index());
    return here;
  }
  if (table) {
    Engine::Log::Error("Staff {0}: no shelf holds {1} for table {2}", production.GetGameObject().Name(),
                       Tavrin::ToString(table->TargetData()), table->Index());
  }
  return here;
}

void MoveToShelf::Exit() {
  BehaviorMoveBase::Exit();
  targetShelf = nullptr;
  production.ForceChangeState(Const::StateType::Interaction, true);
}

MoveToTargetTable::MoveToTargetTable(int32_t weight_, ProductionAI& production_)
    : BehaviorMoveBase(weight_, production_), production(production_) {}

bool MoveToTargetTable::Condition() { return production.IsFullHand() && production.TargetTable(); }

void MoveToTargetTable::Enter() {
  BehaviorMoveBase::Enter();
  production.SetMoveType(production.IsCartShown() || production.OnHandCount() > 0 ? 1.0f : 0.0f);
}

Engine::Vector3 MoveToTargetTable::GetDestination() {
  Table* table = production.TargetTable();
  if (!table) return production.GetTransform().Position();
  return StaffBehavior::SlotZeroOr(table->GetDestinationData(), table->GetTransform().Position());
}

void MoveToTargetTable::Exit() {
  BehaviorMoveBase::Exit();
  production.ForceChangeState(Const::StateType::Interaction, true);
}

}  // namespace Tavrin
