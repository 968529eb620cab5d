/*
 * Keeps the per-scene lists of raw, non-owning pointers that the renderer walks. Each listed
 * object carries a listedIn pointer back to its list, and that pointer and the vector must change
 * together: it makes a repeated Add or Remove harmless and keeps an object in one list at a time.
 * Mesh renderers also store their slot for constant-time removal, while the other kinds are
 * searched for and keep their order. Preload is separate and only queues weak references to
 * meshes.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/render/BillboardSource.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

namespace {

// listedIn is a reference to the item's own field. An item listed elsewhere leaves that list
// first, which clears the field, and only then is it set to this list.
template <typename T>
void AddOrdered(std::vector<T*>& list, T& item, RenderList*& listedIn, RenderList* self) {
  if (listedIn == self) return;
  if (listedIn) listedIn->Remove(item);
  list.push_back(&item);
  listedIn = self;
}

// Shifts later entries down to keep the order, so it costs a walk of the list. An item that is
// listed elsewhere, or nowhere, is left alone.
template <typename T>
void RemoveOrdered(std::vector<T*>& list, T& item, RenderList*& listedIn, RenderList* self) {
  if (listedIn != self) return;
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
  listedIn = nullptr;
}

}  // namespace

// Runs after the derived part is gone, so it may use only listedIn and the object's address, never
// SourceScene. Without it the list would keep a dangling pointer.
BillboardSource::~BillboardSource() { LeaveRenderList(); }

void BillboardSource::LeaveRenderList() {
  if (listedIn) listedIn->Remove(*this);
}

RenderList::RenderList(Scene& scene_) : scene(scene_) { renderers.reserve(1024); }

// Walks copies, because Remove edits the member vectors during the loop. Remove comes before the
// Add to the new scene's list, so that Add does not call back into this dying one. Entries still
// in this scene are only unlisted, which clears their pointer to this list.
RenderList::~RenderList() {
  // Whatever is still listed belongs to another scene now (kept across loads): hand it over.
  const auto keptRenderers = renderers;
  const auto keptCameras = cameras;
  const auto keptLights = lights;
  const auto keptSources = billboardSources;
  for (MeshRenderer* renderer : keptRenderers) {
    Remove(*renderer);
    if (&renderer->GetScene() != &scene) renderer->GetScene().Service<RenderList>().Add(*renderer);
  }
  for (Camera* camera : keptCameras) {
    Remove(*camera);
    if (&camera->GetScene() != &scene) camera->GetScene().Service<RenderList>().Add(*camera);
  }
  for (DirectionalLight* light : keptLights) {
    Remove(*light);
    if (&light->GetScene() != &scene) light->GetScene().Service<RenderList>().Add(*light);
  }
  for (BillboardSource* source : keptSources) {
    Remove(*source);
    if (&source->SourceScene() != &scene) source->SourceScene().Service<RenderList>().Add(*source);
  }
}

void RenderList::Preload(const std::shared_ptr<const Mesh>& mesh) {
  // Each mesh once: most new objects share their meshes (thousands of pooled copies, a few
  // meshes), and one a renderer has uploaded already needs nothing.
  if (!mesh || mesh->Indices().empty()) return;
  Mesh::GpuHandle& gpu = mesh->Gpu();
  if (gpu.cacheId != 0 || gpu.preloadQueued) return;
  // The flag sits with the mesh's GPU data rather than in this list, so further calls for the same
  // mesh return early.
  gpu.preloadQueued = true;
  preloads.emplace_back(mesh);
}

void RenderList::Add(MeshRenderer& renderer) {
  if (renderer.listedIn == this) return;
  if (renderer.listedIn) renderer.listedIn->Remove(renderer);
  renderer.listIndex = renderers.size();
  renderers.push_back(&renderer);
  renderer.listedIn = this;
}

void RenderList::Remove(MeshRenderer& renderer) {
  if (renderer.listedIn != this) return;
  assert(renderer.listIndex < renderers.size() && renderers[renderer.listIndex] == &renderer &&
         "render list slot out of step with its renderer");
  // Fills the gap with the last entry: removing B from [A, B, C] gives [A, C], and C's listIndex
  // goes from 2 to 1. If the renderer is itself last, the two assignments change nothing and
  // pop_back does the work.
  MeshRenderer* last = renderers.back();
  renderers[renderer.listIndex] = last;
  last->listIndex = renderer.listIndex;
  renderers.pop_back();
  renderer.listedIn = nullptr;
}

void RenderList::Add(Camera& camera) { AddOrdered(cameras, camera, camera.listedIn, this); }
void RenderList::Remove(Camera& camera) { RemoveOrdered(cameras, camera, camera.listedIn, this); }
void RenderList::Add(DirectionalLight& light) { AddOrdered(lights, light, light.listedIn, this); }
void RenderList::Remove(DirectionalLight& light) { RemoveOrdered(lights, light, light.listedIn, this); }
void RenderList::Add(BillboardSource& source) { AddOrdered(billboardSources, source, source.listedIn, this); }
void RenderList::Remove(BillboardSource& source) { RemoveOrdered(billboardSources, source, source.listedIn, this); }

}  // namespace Engine
