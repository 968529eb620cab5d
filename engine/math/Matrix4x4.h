#pragma once
#include <array>

#include "engine/math/Quaternion.h"

namespace Engine {

/// 4x4 matrix stored column-major (as GL reads it): m[column * 4 + row].
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  /// Left-handed perspective: view space looks along +Z; maps near..far to NDC -1..1.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  /// Left-handed orthographic projection with the given half height.
  static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;     ///< With perspective divide.
  Vector3 MultiplyPoint3x4(Vector3 p) const;  ///< Affine, no divide.
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 Inverse() const;
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace Engine
