/*
 * Checks how a camera maps world points to the screen and back, which camera Camera::Main()
 * answers, and how the setters treat impossible values. Each test gets its own world with a 540 by
 * 960 screen, so the centre is (270, 480) and the width is 0.5625 of the height. AddCamera puts a
 * camera on a new object; left unmoved it looks along +z from the origin, so a point's z is its
 * distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { world.App().GetScreen().SetSize(540, 960); }

  Camera& AddCamera(const char* name, bool tagged = true) {
    GameObject& object = world.Create(name);
    if (tagged) object.SetTag(std::string(Camera::MainCameraTag));
    return object.AddComponent<Camera>();
  }

  Testing::TestWorld world;
};

struct FovCase {
  float fieldOfView;
  float distance;
};

// A fixture of its own, because GoogleTest does not allow TEST_F and TEST_P on the same class.
class PerspectiveTest : public CameraTest, public ::testing::WithParamInterface<FovCase> {};

// A point on the upper edge of the vertical field of view lands on the top row of the screen,
// whatever the distance; the same height on the side lands at the screen's side by the aspect.
TEST_P(PerspectiveTest, FieldOfViewSpansTheScreenHeight) {
  Camera& camera = AddCamera("Camera");
  camera.SetFieldOfView(GetParam().fieldOfView);
  const float distance = GetParam().distance;
  // At 90 degrees and 50 m the half angle is 45 degrees, whose tangent is 1, so the upper edge is
  // 50 m up and the side edge 50 * 0.5625 = 28.125 m out.
  const float halfHeight = distance * std::tan(GetParam().fieldOfView * Mathf::Deg2Rad * 0.5f);
  const Vector3 top = camera.WorldToScreenPoint({0.0f, halfHeight, distance});
  EXPECT_NEAR(top.x, 270.0f, 1e-2f);
  EXPECT_NEAR(top.y, 960.0f, 1e-2f);
  EXPECT_NEAR(top.z, distance, 1e-4f);
  const Vector3 side = camera.WorldToScreenPoint({halfHeight * (540.0f / 960.0f), 0.0f, distance});
  EXPECT_NEAR(side.x, 540.0f, 1e-2f);
  EXPECT_NEAR(side.y, 480.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Fovs, PerspectiveTest,
                         ::testing::Values(FovCase{60.0f, 10.0f}, FovCase{30.0f, 2.0f}, FovCase{90.0f, 50.0f}),
                         [](const auto& info) {
                           // Gives names such as 60DegreesAt10Metres. The casts drop the decimal
                           // point, which a test name may not contain, so two cases must not share
                           // the same whole numbers.
                           return std::to_string(static_cast<int>(info.param.fieldOfView)) + "DegreesAt" +
                                  std::to_string(static_cast<int>(info.param.distance)) + "Metres";
                         });

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeightAtAnyDistance) {
  Camera& camera = AddCamera("Camera");
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(4.0f);
  for (const float distance : {1.0f, 20.0f, 300.0f}) {
    const Vector3 top = camera.WorldToScreenPoint({0.0f, 4.0f, distance});
    EXPECT_NEAR(top.y, 960.0f, 1e-2f) << distance;
    // Half the width is 4 * 540 / 960 = 2.25, the same at all three distances.
    const Vector3 right = camera.WorldToScreenPoint({4.0f * 540.0f / 960.0f, 0.0f, distance});
    EXPECT_NEAR(right.x, 540.0f, 1e-2f) << distance;
  }
}

TEST_F(CameraTest, ScreenRayPassesThroughThePointItCameFrom) {
  Camera& camera = AddCamera("Camera");
  camera.GetTransform().SetPosition({2.0f, 9.0f, -7.0f});
  camera.GetTransform().SetEulerAngles({45.0f, 30.0f, 0.0f});
  for (const bool orthographic : {false, true}) {
    camera.SetOrthographic(orthographic);
    const Vector3 world{1.0f, 0.5f, 3.0f};
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    const Vector3 toPoint = world - ray.origin;
    // The dot product is the distance along the ray to the point nearest `world`, which holds only
    // if the ray's direction has length 1.
    const Vector3 closest = ray.GetPoint(Vector3::Dot(toPoint, ray.direction));
    EXPECT_LT(Vector3::Distance(closest, world), 1e-3f) << (orthographic ? "orthographic" : "perspective");
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  AddCamera("Untagged", false);
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& first = AddCamera("First");
  Camera& second = AddCamera("Second");
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  first.SetEnabled(true);  // Enabled again: now after the second.
  EXPECT_EQ(Camera::Main(), &second);
  second.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), &first);
  // `second` still exists, but its object is inactive, and the untagged camera does not count, so
  // no main camera is left.
  world.App().Destroy(first.GetGameObject());
  world.Step();
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, RefusesImpossibleSettings) {
  Testing::LogCapture log;
  Camera& camera = AddCamera("Camera");
  camera.SetOrthographicSize(-1.0f);
  camera.SetClipPlanes(5.0f, 1.0f);
  camera.SetClipPlanes(0.0f, 10.0f);
  EXPECT_EQ(log.Errors().size(), 3u);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
  EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(camera.FarClipPlane(), 1000.0f);
  // Unlike the refused values above, which leave the defaults in place, a field of view out of
  // range is clamped.
  camera.SetFieldOfView(500.0f);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
}

}  // namespace
