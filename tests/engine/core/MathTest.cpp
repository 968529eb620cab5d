#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two Euler triples name the same rotation when they turn the basis vectors alike.
void ExpectSameRotation(Quaternion a, Quaternion b) {
  for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) ExpectNear(a * axis, b * axis);
}

}  // namespace

TEST(VectorTest, NormalisingATinyVectorGivesZero) {
  EXPECT_EQ((Vector3{1e-6f, 0, 0}).Normalized(), Vector3::Zero());
  EXPECT_EQ((Vector3{0.00001f, 0, 0}).Normalized(), Vector3::Zero());
  ExpectNear((Vector3{0, 3, 4}).Normalized(), {0, 0.6f, 0.8f});
  EXPECT_EQ((Vector2{0.000005f, 0}).Normalized(), Vector2::Zero());
}

TEST(QuaternionTest, LeftHandedYawTurnsForwardToRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 input;
    Vector3 expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},     {{45, 45, 0}, {45, 45, 0}},     {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}}, {{10, 200, 30}, {10, 200, 30}}, {{0, 360, 0}, {0, 0, 0}},
      {{0, 0, -45}, {0, 0, 315}},
  };
  for (const Case& c : cases) {
    const Vector3 euler = Quaternion::Euler(c.input).EulerAngles();
    for (float value : {euler.x, euler.y, euler.z}) {
      EXPECT_GE(value, 0.0f);
      EXPECT_LT(value, 360.0f);
    }
    // Compare as rotations: 360 and 0 (or 359.9999) are the same angle.
    ExpectSameRotation(Quaternion::Euler(euler), Quaternion::Euler(c.expected));
    EXPECT_NEAR(Mathf::DeltaAngle(euler.y, c.expected.y), 0.0f, 1e-3f) << c.input.y;
  }
}

TEST(QuaternionTest, EulerRoundTripsAtGimbalLock) {
  const Quaternion straightDown = Quaternion::Euler(90, 30, 0);
  ExpectSameRotation(Quaternion::Euler(straightDown.EulerAngles()), straightDown);
}

TEST(QuaternionTest, LookRotationPointsForwardAndHandlesZero) {
  ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  const Quaternion down = Quaternion::LookRotation(Vector3::Down(), Vector3::Up());  // Up parallel to forward.
  ExpectNear(down * Vector3::Forward(), Vector3::Down());
  const Vector3 diagonal = Vector3{1, -1, 1}.Normalized();
  ExpectNear(Quaternion::LookRotation(diagonal) * Vector3::Forward(), diagonal);
}

TEST(QuaternionTest, SlerpAndAngle) {
  const Quaternion a = Quaternion::Euler(0, 0, 0);
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // t clamps.
}

TEST(MatrixTest, TrsInverseRoundTrip) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  const Vector3 p{0.5f, -1, 7};
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  ExpectNear(m.MultiplyPoint3x4(Vector3::Zero()), {1, 2, 3});
}

TEST(MatrixTest, PerspectiveMapsNearAndFarToClipRange) {
  const Matrix4x4 projection = Matrix4x4::Perspective(60, 0.5625f, 0.3f, 100);
  EXPECT_NEAR(projection.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(projection.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
  EXPECT_GT(projection.MultiplyPoint({1, 0, 10}).x, 0.0f);  // Right stays right.
}

TEST(MathfTest, SaturatingAddAndTruncation) {
  EXPECT_EQ(Mathf::SaturatingAdd(2147483600, 100), 2147483647);
  EXPECT_EQ(Mathf::SaturatingAdd(-2147483600, -100), -2147483647 - 1);
  EXPECT_EQ(Mathf::SaturatingAdd(5, -7), -2);
  EXPECT_EQ(Mathf::TruncateToInt32(2.7), 2);
  EXPECT_EQ(Mathf::TruncateToInt32(-2.7), -2);
  EXPECT_EQ(Mathf::TruncateToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(Mathf::TruncateToInt32(1e20), 2147483647);
  EXPECT_EQ(Mathf::Repeat360(-90), 270.0f);
  EXPECT_EQ(Color::FromHex(0xFF8000), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
}
