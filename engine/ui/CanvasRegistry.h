#pragma once
// The enabled canvases of a scene, for drawing and for touches. Canvases add themselves when
// enabled and leave when disabled; a canvas moved to the scene kept across loads is handed over
// to that scene's registry the next time the list is read.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Engine {

class Canvas;

class CanvasRegistry final : public SceneService {
 public:
  explicit CanvasRegistry(Scene& owner) : scene(owner) {}

  /// Before the pointer events: screen-space canvases follow the screen size.
  int32_t PhaseOrder() const override { return -110; }
  void OnFrameBegin(float deltaTime) override;

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

  /// The active, enabled root canvases of this scene and of the scene kept across loads, back to
  /// front: world-space ones first, then screen-space ones, each group by sorting order (ties in
  /// the order they were enabled). The vector is reused by the next call.
  const std::vector<Canvas*>& CanvasesInDrawOrder();

 private:
  void CollectOwn(std::vector<Canvas*>& out);

  Scene& scene;
  std::vector<Ref<Canvas>> entries;  ///< In the order the canvases were enabled.
  std::vector<Canvas*> ordered;
};

}  // namespace Engine
