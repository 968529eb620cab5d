#pragma once
// A box on the floor: size x (width) by z (depth), turning with its object. The height (y) is
// kept for navigation obstacles and art; the floor simulation ignores it.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
 public:
  Vector3 Size() const { return size; }
  /// Each of x and z must be positive and finite; otherwise an error is logged and the size kept.
  void SetSize(Vector3 value);

  FloorShape LocalShape() const override;

 private:
  Vector3 size = Vector3::One();  ///< [m]
};

}  // namespace Engine
