#pragma once
// The item meshes of the run by name (the names item definitions refer to), a run-wide service:
// App().Services().Set<ItemMeshLibrary>(...). Whoever builds the item art registers it here once;
// re-skinning an item (InteractionObjectBase::ChangeMesh) looks the mesh up by name.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace Tavrin {

class ItemMeshLibrary {
 public:
  /// Adds or replaces the mesh of a name.
  void Register(std::string name, Engine::MeshPtr mesh) {
    for (auto& [known, held] : meshes) {
      if (known == name) {
        held = std::move(mesh);
        return;
      }
    }
    meshes.emplace_back(std::move(name), std::move(mesh));
  }
  /// The mesh of a name, or nullptr.
  Engine::MeshPtr Find(std::string_view name) const {
    for (const auto& [known, held] : meshes) {
      if (known == name) return held;
    }
    return nullptr;
  }

 private:
  std::vector<std::pair<std::string, Engine::MeshPtr>> meshes;
};

}  // namespace Tavrin
