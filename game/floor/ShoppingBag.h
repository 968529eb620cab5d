#pragma once
// The bag a counter packs a customer's goods into; its look depends on the counter kind.
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/shell/KeyValuePair.h"

namespace Engine {
class MeshRenderer;
}

namespace Tavrin {

class ShoppingBag : public InteractionObjectBase {
 public:
  // Authored.
  Engine::Ref<Engine::MeshRenderer> meshFilter;
  std::vector<KeyTypeValuePair<Tavrin::CounterType, Engine::MeshPtr>> meshList;

  /// Items packed into a bag hang under it: room for a full hand, so packing never allocates.
  static constexpr size_t PackedReserve = 16;

  void Awake() override;
  using InteractionObjectBase::Init;
  /// Takes the look of that counter kind (no mesh when the list has none).
  void Init(Tavrin::CounterType counterType);
  /// The mesh of the first pair whose key is counterType, or nullptr.
  Engine::MeshPtr GetMeshByCounterType(Tavrin::CounterType counterType) const;
};

}  // namespace Tavrin
