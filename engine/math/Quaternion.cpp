/*
 * Builds, blends and measures rotations held as quaternions. Euler composes three AngleAxis turns
 * and EulerAngles takes the same order apart, so the two must change together. LookRotation builds
 * three perpendicular axes and passes them to FromBasis. Directions or axes too short to normalise
 * give Identity.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Engine {

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const Quaternion qx = AngleAxis(xDegrees, Vector3::Right());
  const Quaternion qy = AngleAxis(yDegrees, Vector3::Up());
  const Quaternion qz = AngleAxis(zDegrees, Vector3::Forward());
  // The rightmost factor applies first: roll, then pitch, then yaw.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  // With a zero axis the result below would be (0, 0, 0, cos(half)), which is not a unit
  // quaternion.
  if (unit == Vector3::Zero()) return Identity();
  // Quaternions hold half the angle: 90 degrees about Y gives (0, 0.707, 0, 0.707).
  const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

namespace {

// Quaternion from an orthonormal basis given as the columns of a rotation matrix.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes its root from a component that is not close to zero, so s is fit to divide
  // by. A half turn about Y has trace -1, which would make s zero here; the m11 branch gets s = 4
  // and y = 1 instead.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r == Vector3::Zero()) {
    // Up parallel to forward: any perpendicular will do; keep it stable.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
  }
  // The caller's up need not be perpendicular to forward, so it is rebuilt here. f and r are
  // perpendicular unit vectors, so u already has length 1.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosTheta = Dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations sinTheta approaches zero and the division below breaks down, so a
  // straight blend stands in. This also keeps a dot rounded above 1 away from acos.
  if (cosTheta > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the cap keeps rounding from making acos
  // return NaN.
  const float dot = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  // Differences below about 0.16 degrees read as exactly 0.
  return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  const float dot = Vector3::Dot(a, b);
  // For opposite directions the cross product and 1 + dot both vanish, leaving no axis, so a half
  // turn about some perpendicular axis is used.
  if (dot < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    // When a lies along X, its cross product with Right is zero, so Up is used instead.
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle); normalising this gives the
  // half-angle form without trigonometry. Perpendicular inputs give w = 0.707, a 90 degree turn.
  return Quaternion{c.x, c.y, c.z, 1.0f + dot}.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
  // Rotation matrix entries needed for the Z-X-Y decomposition (R = Ry * Rx * Rz).
  const float r12 = 2.0f * (y * z - w * x);
  // Rounding can push the entry slightly past 1, where asin would return NaN.
  const float sinX = Mathf::Clamp(-r12, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) < 0.9999f) {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // Looking straight up or down: roll folds into yaw.
    ex = sinX > 0.0f ? Mathf::Pi * 0.5f : -Mathf::Pi * 0.5f;
    // Beyond about 89.2 degrees of pitch the atan2 arguments used above shrink towards zero, so
    // yaw comes from the matrix's first column. Pitch 90, yaw 50, roll 20 reads back as 90, 30, 0,
    // which is the same rotation.
    ey = std::atan2(-(2.0f * (x * z - w * y)), 1.0f - 2.0f * (y * y + z * z));
    ez = 0.0f;
  }
  return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
          Mathf::Repeat360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length < 1e-12f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

}  // namespace Engine
