#pragma once
// A circle on the floor: a capsule or cylinder standing upright, seen from above.
#include "engine/physics/Collider.h"

namespace Engine {

class CircleCollider final : public Collider {
 public:
  float Radius() const { return radius; }
  /// Must be positive and finite; otherwise an error is logged and the radius kept.
  void SetRadius(float metres);

  FloorShape LocalShape() const override;

 private:
  float radius = 0.5f;  ///< [m]
};

}  // namespace Engine
