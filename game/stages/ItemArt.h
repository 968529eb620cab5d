#pragma once
// The item art of the store: one low-poly mesh, colour and silhouette per item kind (dark and
// white bars, round pralines, star boxes, small bundles of minis), the money note and the box.
// Registered once per run: meshes in the ItemMeshLibrary under "Mesh_<kind>", item templates in
// the application's template registry under the kind's name.
#include <string>

#include "engine/render/Mesh.h"
#include "game/data/DataAssets.h"
#include "game/data/Enumerations.h"

namespace Engine {
class Application;
}

namespace Tavrin {

/// The mesh name of a kind, as item definitions name it.
std::string ItemMeshName(ChocoType kind);
/// Registers every item mesh and template (idempotent).
void RegisterItemArt(Engine::Application& app);
/// The template and mesh names RegisterItemArt registers, for checking the item definitions.
KnownNames ItemArtNames();

}  // namespace Tavrin
