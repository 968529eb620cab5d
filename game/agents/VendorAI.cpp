/*
 * Builds the vendor's three states and holds the shelf data their behaviours share: NotFill()
 * picks the shelf to walk to, and SetTargetShelf() records the one reached for the filling
 * behaviour.
 */
#include "game/agents/VendorAI.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/agents/VendorStates.h"
#include "game/data/Const.h"
#include "game/floor/Shelf.h"

namespace Tavrin {

void VendorAI::GenerateState() {
  AddState(Const::StateType::Move, std::make_unique<VendorMoveState>(*this));
  AddState(Const::StateType::Interaction, std::make_unique<VendorInteractionState>(*this));
  AddState(Const::StateType::Wait, std::make_unique<VendorWaitState>(*this));
}

void VendorAI::Init(Tavrin::VendorType type, Engine::Transform* newWaitPoint,
                    const std::vector<Tavrin::Shelf*>& shelves) {
  vendorType = type;
  waitPoint = newWaitPoint;
  targetShelves.assign(shelves.begin(), shelves.end());
}

Tavrin::Shelf* VendorAI::Shelf() const { return targetShelf.Get(); }

void VendorAI::SetTargetShelf(Tavrin::Shelf* shelf) { targetShelf = shelf; }

// Each call scans from the front, so an earlier shelf with room goes before later ones. With A
// full, B inactive and C short of items, C is returned.
bool VendorAI::NotFill(Tavrin::Shelf*& shelf) const {
  for (const auto& entry : targetShelves) {
    Tavrin::Shelf* candidate = entry.Get();
    if (candidate && candidate->GetGameObject().ActiveInHierarchy() && !candidate->IsFull()) {
      shelf = candidate;
      return true;
    }
  }
  shelf = nullptr;
  return false;
}

}  // namespace Tavrin
