/*
 * Holds the radius of a circle and turns it into a floor outline; an accepted radius also marks
 * the shape changed.
 */
#include "engine/physics/CircleCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

void CircleCollider::SetRadius(float metres) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(metres > 0.0f) || !std::isfinite(metres)) {
    Log::Error("CircleCollider on '{0}': radius {1} must be positive; kept {2}", GetGameObject().Name(), metres, radius);
    return;
  }
  radius = metres;
  MarkShapeChanged();
}

FloorShape CircleCollider::LocalShape() const {
  FloorShape shape;
  shape.kind = FloorShape::Kind::Circle;
  shape.center = {Offset().x, Offset().z};
  shape.radius = radius;
  return shape;
}

}  // namespace Engine
