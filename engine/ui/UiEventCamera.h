#pragma once
// What a world-space canvas needs from its event camera to take touches: the ray through a
// screen point. The renderer's camera component implements it.
#include "engine/math/Vector.h"

namespace Engine {

class Screen;

class UiEventCamera {
 public:
  virtual ~UiEventCamera() = default;
  /// The world ray through a screen point (pixels, origin bottom-left); false when there is none.
  virtual bool ScreenPointToRay(Vector2 screenPixels, const Screen& screen, Vector3& origin,
                                Vector3& direction) const = 0;
};

}  // namespace Engine
