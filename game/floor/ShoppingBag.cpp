#include "game/floor/ShoppingBag.h"

#include "engine/render/MeshRenderer.h"

namespace Tavrin {

void ShoppingBag::Init(Tavrin::CounterType bagCounterType) {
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
