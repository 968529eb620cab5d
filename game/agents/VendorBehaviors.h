#pragma once
// The vendor's behaviours: walk to a shelf that needs filling, walk back to the wait point when
// none does, and fill a shelf in one go.
#include "engine/core/Object.h"
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class Shelf;
class VendorAI;

/// Walks to slot 0 of the first listed shelf that is active and not full. Someone standing on
/// that spot (staff waiting for this very shelf) must not keep the shelf empty: a vendor held up
/// within ShelfReach of the spot has arrived, since its goods fly in from the supply point.
class MoveToShlefVendor : public BehaviorMoveBase {
 public:
  static constexpr float ShelfReach = 2.0f;     ///< [m]
  static constexpr float HeldUpSeconds = 1.0f;  ///< No headway this long counts as held up. [s]

  MoveToShlefVendor(int32_t weight, VendorAI& vendor);

  /// A shelf needs filling (it is kept for the walk).
  bool Condition() override;
  void Enter() override;
  Engine::Vector3 GetDestination() override;
  /// Watches the walk's headway near the shelf.
  void Logic() override;
  /// Arrived, or held up within reach of the shelf.
  bool EndCondition() override;
  /// Hands the shelf to the vendor and starts filling ("Interaction").
  void Exit() override;

 private:
  VendorAI& vendor;
  Engine::Ref<Shelf> shelf;
  float closest = 0.0f;  ///< Nearest the vendor has come to the spot since the last headway. [m]
  float heldUp = 0.0f;   ///< Time since the last headway. [s]
};

/// Walks to the vendor's wait point; after arriving the state chooses again after its wait.
class MoveToWaitPoint : public BehaviorMoveBase {
 public:
  MoveToWaitPoint(int32_t weight, VendorAI& vendor);

  /// No listed shelf needs filling.
  bool Condition() override;
  void Enter() override;
  Engine::Vector3 GetDestination() override;

 private:
  VendorAI& vendor;
};

/// Fills the shelf the vendor reached: up to r + 1 new items (r = free places), stopping once it
/// is full, all in one step. A shelf that is already full (or gone) counts as filled.
class InteractionGiveVendor : public BehaviorInteractionBase {
 public:
  InteractionGiveVendor(int32_t weight, VendorAI& vendor);

  /// The vendor has a shelf (it is copied for the fill).
  bool Condition() override;
  void Logic() override;
  bool EndCondition() override { return endLogic; }
  void Exit() override;

 private:
  VendorAI& vendor;
  bool endLogic = false;
  Engine::Ref<Shelf> targetShelf;
  bool reportedMissingItem = false;
};

}  // namespace Tavrin
