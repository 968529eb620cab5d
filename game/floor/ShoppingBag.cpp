/*
 * Prepares a bag for packing and dresses it for one counter kind. Awake reserves child slots on
 * top of the children already there, and Init sets the matching mesh on the authored renderer or,
 * without one, on the item's own.
 */
#include "game/floor/ShoppingBag.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace Tavrin {

void ShoppingBag::Awake() {
  InteractionObjectBase::Awake();
  GetTransform().ReserveChildren(GetTransform().ChildCount() + PackedReserve);
}

void ShoppingBag::Init(Tavrin::CounterType bagCounterType) {
  counterType = bagCounterType;  // The bag belongs to the counter that packed it.
  Engine::MeshRenderer* renderer = meshFilter ? meshFilter.Get() : MyMesh();
  if (renderer) renderer->SetSharedMesh(GetMeshByCounterType(bagCounterType));
}

Engine::MeshPtr ShoppingBag::GetMeshByCounterType(Tavrin::CounterType bagCounterType) const {
  for (const auto& pair : meshList) {
    if (pair.Key() == bagCounterType) return pair.Value();
  }
  return nullptr;
}

}  // namespace Tavrin
