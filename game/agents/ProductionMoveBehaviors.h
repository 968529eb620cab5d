#pragma once
// The production staff's walks: to the shelf of the least served table's kind, and to the table.
#include "engine/core/Object.h"
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class ProductionAI;
class Shelf;
class Table;

/// Chooses the opened table whose storage weighs least, marks it served and walks to the shelf of
/// its kind (slot 0 of the shelf), or for a cup table to the cafe's cup pick-up point.
class MoveToShelf : public BehaviorMoveBase {
 public:
  MoveToShelf(int32_t weight, ProductionAI& production);

  /// The hands are not full.
  bool Condition() override;
  /// Without an opened table the state stops here and the agent chooses again later.
  void Enter() override;
  Engine::Vector3 GetDestination() override;
  void Exit() override;

 private:
  ProductionAI& production;
  Engine::Ref<Table> targetTable;
  Engine::Ref<Shelf> targetShelf;
};

/// Walks the loaded agent to its table's slot 0.
class MoveToTargetTable : public BehaviorMoveBase {
 public:
  MoveToTargetTable(int32_t weight, ProductionAI& production);

  /// The hands are full and a table is held.
  bool Condition() override;
  void Enter() override;
  Engine::Vector3 GetDestination() override;
  void Exit() override;

 private:
  ProductionAI& production;
};

}  // namespace Tavrin
