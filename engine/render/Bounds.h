/*
 * Stores a box as centre and half sizes and derives its corners on demand, so growing it goes
 * through min and max and back to the centre form. Transformed fits the turned box rather than the
 * shape inside it, so repeated transforms can loosen the fit.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace Engine {

/// Axis-aligned box: a centre and half sizes (extents), in metres.
struct Bounds {
  Vector3 center;
  Vector3 extents;  ///< Half the size on each axis. [Limit: >= 0]

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  // The constructor takes a full size and halves it: corners (0,0,0) and (2,4,6) give centre
  // (1,2,3) and extents (1,2,3).
  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }

  /// Grows to hold the point.
  void Encapsulate(Vector3 point) {
    const Vector3 min = Min();
    const Vector3 max = Max();
    *this = FromMinMax({std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)},
                       {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)});
  }
  void Encapsulate(const Bounds& other) {
    // Two opposite corners are enough, since each axis is widened on its own.
    Encapsulate(other.Min());
    Encapsulate(other.Max());
  }
  constexpr bool Contains(Vector3 point) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
  }

  /// The axis-aligned box around this box after an affine transform.
  Bounds Transformed(const Matrix4x4& matrix) const {
    const Vector3 newCenter = matrix.MultiplyPoint3x4(center);
    Vector3 newExtents;
    // Absolute values add up the farthest reach on each world axis whatever the signs: extents
    // (1,2,3) turned 90 degrees about Z become (2,1,3). Translation moves the centre alone.
    for (int row = 0; row < 3; ++row) {
      const float reach = std::abs(matrix.At(row, 0)) * extents.x + std::abs(matrix.At(row, 1)) * extents.y +
                          std::abs(matrix.At(row, 2)) * extents.z;
      (row == 0 ? newExtents.x : row == 1 ? newExtents.y : newExtents.z) = reach;
    }
    Bounds result;
    result.center = newCenter;
    result.extents = newExtents;
    return result;
  }
};

}  // namespace Engine
