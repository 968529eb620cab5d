/*
 * Holds the size of a box and turns it into a floor outline; an accepted size also marks the shape
 * changed.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

void BoxCollider::SetSize(Vector3 value) {
  // The negated comparisons also reject NaN; y is stored unchecked.
  if (!(value.x > 0.0f) || !(value.z > 0.0f) || !std::isfinite(value.x) || !std::isfinite(value.z)) {
    Log::Error("BoxCollider on '{0}': size ({1}, {2}, {3}) needs positive x and z; kept ({4}, {5}, {6})",
               GetGameObject().Name(), value.x, value.y, value.z, size.x, size.y, size.z);
    return;
  }
  size = value;
  MarkShapeChanged();
}

FloorShape BoxCollider::LocalShape() const {
  FloorShape shape;
  shape.kind = FloorShape::Kind::Box;
  shape.center = {Offset().x, Offset().z};
  // Local z goes into the second component: size (2, 3, 1) gives (1, 0.5).
  shape.halfExtents = {size.x * 0.5f, size.z * 0.5f};
  return shape;
}

}  // namespace Engine
