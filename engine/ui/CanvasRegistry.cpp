/*
 * Keeps a scene's canvases in enabling order and turns them into a sorted draw list on request.
 * The frame step only resizes overlay canvases; stale or moved entries are cleaned up when
 * CanvasesInDrawOrder runs CollectOwn. That call reads the persistent scene's registry first, then
 * its own, and sorts the joined list.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void CanvasRegistry::OnFrameBegin(float deltaTime) {
  (void)deltaTime;
  // Each scene's registry serves its own canvases; the drawing order does not matter here.
  const Screen& screen = scene.App().GetScreen();
  for (const Ref<Canvas>& entry : entries) {
    Canvas* canvas = entry.Get();
    if (canvas && canvas->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay && canvas->IsActiveAndEnabled()) {
      canvas->ApplyScreen(screen);
    }
  }
}

void CanvasRegistry::Add(Canvas& canvas) {
  const Ref<Canvas> added(canvas);
  // A second Add keeps the first entry and its place, which decides ties in sorting order.
  if (std::find(entries.begin(), entries.end(), added) == entries.end()) entries.push_back(added);
}

void CanvasRegistry::Remove(Canvas& canvas) { std::erase(entries, Ref<Canvas>(canvas)); }

void CanvasRegistry::CollectOwn(std::vector<Canvas*>& out) {
  for (size_t i = 0; i < entries.size();) {
    Canvas* canvas = entries[i].Get();
    const bool moved = canvas && &canvas->GetScene() != &scene;
    if (moved) canvas->GetScene().Service<CanvasRegistry>().Add(*canvas);
    // The index advances only when the entry stays, because erasing shifts the next one into this
    // slot.
    if (!canvas || moved) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    // A canvas just handed to the persistent scene is still listed here, since that registry was
    // read earlier in this call.
    if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
    if (canvas && !moved) ++i;
  }
}

const std::vector<Canvas*>& CanvasRegistry::CanvasesInDrawOrder() {
  ordered.clear();
  Scene& persistent = scene.App().Scenes().PersistentScene();
  if (&persistent != &scene) {
    if (CanvasRegistry* kept = persistent.FindService<CanvasRegistry>()) kept->CollectOwn(ordered);
  }
  CollectOwn(ordered);
  // Insertion sort: stable, allocation-free, and there are only a handful of canvases.
  const auto drawsBefore = [](const Canvas* a, const Canvas* b) {
    const bool aOverlay = a->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
    const bool bOverlay = b->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
    // The mode outranks the sorting order: a world-space canvas with order 100 still comes before
    // an overlay with order 0.
    if (aOverlay != bOverlay) return bOverlay;
    return a->SortingOrder() < b->SortingOrder();
  };
  for (size_t i = 1; i < ordered.size(); ++i) {
    Canvas* moving = ordered[i];
    size_t j = i;
    for (; j > 0 && drawsBefore(moving, ordered[j - 1]); --j) ordered[j] = ordered[j - 1];
    ordered[j] = moving;
  }
  return ordered;
}

}  // namespace Engine
