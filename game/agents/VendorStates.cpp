/*
 * Gives the moving and interacting states their behaviors, each bound to the VendorAI reference
 * stored at construction, so that object must outlive its states. The waiting state keeps no
 * reference because it adds no behavior.
 */
#include "game/agents/VendorStates.h"

#include "game/agents/VendorAI.h"
#include "game/agents/VendorBehaviors.h"

namespace Tavrin {

VendorMoveState::VendorMoveState(VendorAI& vendor_) : StateBase(vendor_), vendor(vendor_) {}

void VendorMoveState::GenerateBehavior() {
  AddBehavior<MoveToShlefVendor>(0, vendor);
  AddBehavior<MoveToWaitPoint>(1, vendor);
}

VendorInteractionState::VendorInteractionState(VendorAI& vendor_) : StateBase(vendor_), vendor(vendor_) {}

void VendorInteractionState::GenerateBehavior() { AddBehavior<InteractionGiveVendor>(0, vendor); }

VendorWaitState::VendorWaitState(VendorAI& vendor) : StateBase(vendor) {}

}  // namespace Tavrin
