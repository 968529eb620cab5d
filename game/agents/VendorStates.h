#pragma once
// The vendor's three states: "Move" walks to a shelf that needs filling or to the wait point,
// "Interaction" fills the shelf, "Wait" holds nothing.
#include "game/agents/StateBase.h"

namespace Tavrin {

class VendorAI;

/// MoveToShlefVendor (0), MoveToWaitPoint (1).
class VendorMoveState : public StateBase {
 public:
  explicit VendorMoveState(VendorAI& vendor);
  void GenerateBehavior() override;

 private:
  VendorAI& vendor;
};

/// InteractionGiveVendor (0).
class VendorInteractionState : public StateBase {
 public:
  explicit VendorInteractionState(VendorAI& vendor);
  void GenerateBehavior() override;

 private:
  VendorAI& vendor;
};

class VendorWaitState : public StateBase {
 public:
  explicit VendorWaitState(VendorAI& vendor);
  void GenerateBehavior() override {}
};

}  // namespace Tavrin
