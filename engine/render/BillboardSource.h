#pragma once
// Something that shows camera-facing quads in the world (particles). It lists itself in its
// scene's RenderList while it is live; the renderer asks it for its quads each frame.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

class RenderList;
class Scene;

struct Billboard {  // Layout read by the GPU as is: centre and size, then colour.
  Vector3 position;  ///< World centre, metres.
  float size = 0.1f;  ///< Width and height, metres.
  Color color = Color::White();
};

class BillboardSource {
 public:
  /// Leaves the render list it is in.
  virtual ~BillboardSource();
  /// Appends this frame's quads (the renderer clears the vector between frames, never shrinks it).
  virtual void CollectBillboards(std::vector<Billboard>& out) const = 0;
  /// The scene the source belongs to now (it moves with objects kept across loads).
  virtual Scene& SourceScene() const = 0;

 protected:
  /// Leaves the render list it is in, if any (wherever its object has moved since).
  void LeaveRenderList();

 private:
  friend class RenderList;
  RenderList* listedIn = nullptr;
};

}  // namespace Engine
