#pragma once
// The production staff's walks: empty-handed to the shelf of the table that needs goods most, with
// the load to the table, and with what no table took back to where it came from.
#include "engine/core/Object.h"
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class ProductionAI;
class Table;

/// Chooses the opened table that needs goods most (InGameDataManager::GetMinWeightTable) and walks
/// to the shelf of its kind (slot 0 of the shelf), or for a cup table to the cafe's cup pick-up
/// point.
class MoveToShelf : public BehaviorMoveBase {
 public:
  MoveToShelf(int32_t weight, ProductionAI& production);

  /// Nothing is carried and some table needs goods (the choice is kept for Enter); otherwise the
  /// agent asks again after its next wait.
  bool Condition() override;
  void Enter() override;
  Engine::Vector3 GetDestination() override;
  void Exit() override;

 private:
  ProductionAI& production;
  Engine::Ref<Table> targetTable;
};

/// Walks the loaded agent to its table's slot 0.
class MoveToTargetTable : public BehaviorMoveBase {
 public:
  MoveToTargetTable(int32_t weight, ProductionAI& production);

  /// The load is done and a table is held.
  bool Condition() override;
  void Enter() override;
  Engine::Vector3 GetDestination() override;
  void Exit() override;

 private:
  ProductionAI& production;
};

/// Walks an agent still carrying goods that no table takes to where they came from (its shelf,
/// or the cafe's cup pick-up point).
class MoveBackToShelf : public BehaviorMoveBase {
 public:
  MoveBackToShelf(int32_t weight, ProductionAI& production);

  /// Something is carried and no table is held.
  bool Condition() override;
  void Enter() override;
  Engine::Vector3 GetDestination() override;
  void Exit() override;

 private:
  ProductionAI& production;
};

}  // namespace Tavrin
