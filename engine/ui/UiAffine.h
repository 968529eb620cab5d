#pragma once
// The 2D part of an element-to-canvas matrix: canvas point = origin + axisX * x + axisY * y.
// UI elements lie flat in their canvas, so depth is dropped.
#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace Engine {

struct UiAffine {
  Vector2 origin;
  Vector2 axisX{1.0f, 0.0f};
  Vector2 axisY{0.0f, 1.0f};

  static UiAffine FromMatrix(const Matrix4x4& m) {
    return {{m.At(0, 3), m.At(1, 3)}, {m.At(0, 0), m.At(1, 0)}, {m.At(0, 1), m.At(1, 1)}};
  }

  Vector2 Apply(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
  float Determinant() const { return axisX.x * axisY.y - axisY.x * axisX.y; }

  /// The local point that maps to canvasPoint; false when the element is flattened (zero scale).
  bool TryInverse(Vector2 canvasPoint, Vector2& local) const {
    const float determinant = Determinant();
    if (std::fabs(determinant) <= 1e-12f) return false;
    const Vector2 d = canvasPoint - origin;
    local = {(d.x * axisY.y - d.y * axisY.x) / determinant, (axisX.x * d.y - axisX.y * d.x) / determinant};
    return true;
  }
};

}  // namespace Engine
