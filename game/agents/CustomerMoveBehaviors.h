#pragma once
// The customer's walks to a display table and to the way out.
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class CustomerAI;
class DestinationData;

/// Chooses a kind offered by an opened table with a free spot, a table of that kind and a free
/// spot at it, and walks there. A customer that finds nothing to buy at all leaves the store at
/// once (back to the pool, out of the spawner's count).
class MoveToTable : public BehaviorMoveBase {
 public:
  MoveToTable(int32_t weight, CustomerAI& customer);

  /// False with a cafe table or full hands; may remove the customer (see the class comment).
  bool Condition() override;
  /// A random free spot of the chosen table, held as the customer's Point; the customer's own
  /// position (and the state stopped) when none can be had.
  Engine::Vector3 GetDestination() override;
  /// Arrived: on to "Interaction", facing the table's goods.
  void Exit() override;

  const Tavrin::DestinationData* DestinationDataOfTable() const { return destinationData; }

 private:
  CustomerAI& customer;
  Tavrin::DestinationData* destinationData = nullptr;  ///< The chosen table's spots.
};

/// Paid with a bag on top (or nothing in hand): walks to the scene's exit point. The store exit's
/// volume takes the customer away on the way.
class MoveToExit : public BehaviorMoveBase {
 public:
  MoveToExit(int32_t weight, CustomerAI& customer);

  bool Condition() override;
  /// The exit point; the customer's own position when the scene has none.
  Engine::Vector3 GetDestination() override;

 private:
  CustomerAI& customer;
};

}  // namespace Tavrin
