/*
 * Finds the running cafe's machine record and measures item meshes for stacking.
 */
#include "game/cafe/CafeStorageSupport.h"

#include "engine/core/Application.h"
#include "engine/render/Mesh.h"
#include "game/cafe/CafeController.h"
#include "game/data/ObjectData.h"
#include "game/floor/ItemMeshLibrary.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

CafeMachineData* RunningMachineRecord() {
  const CafeController* cafe = ManagerTable::CafeController();
  // Asked for anew on each call, so callers must check for null each time.
  return cafe ? cafe->CafeMachineData() : nullptr;
}

float ItemMeshHeight(Engine::Application& app, const ObjectData& definition) {
  const ItemMeshLibrary* meshes = app.Services().Find<ItemMeshLibrary>();
  const Engine::MeshPtr mesh = meshes ? meshes->Find(definition.Mesh()) : nullptr;
  // Takes the y size of the mesh's own bounds, without any object scale.
  return mesh ? mesh->GetBounds().Size().y : 0.0f;
}

}  // namespace Tavrin
