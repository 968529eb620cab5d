/*
 * Drives the camera code through a small test world and checks where cameras end up and what they
 * show. The follow tests build a rig and its target, move the target or order a move, let time
 * pass, then read the rig's position. The fitting tests change the screen size and compare the
 * resulting view with a fixed design shape. The remaining tests build the complete stage rig and
 * check its angles, the floor point it looks at, and a label that must turn towards it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/CameraMover.h"
#include "game/player/CameraRigBuilder.h"
#include "game/player/CameraSetting.h"
#include "game/player/PerspectiveCameraSetting.h"
#include "game/player/PlayableCanvasHelper.h"
#include "tests/game/player/PlayerFixture.h"

namespace Tavrin::Testing {
namespace {

using Engine::Vector3;

class CameraMoverTest : public ::testing::Test {
 protected:
  /// A rig at rigStart following a node at targetStart (maxDistance is taken when it wakes).
  CameraMover& Rig(Vector3 rigStart, Vector3 targetStart) {
    // The construction bracket holds back waking until EndConstruction, so both positions and the
    // target link must be set inside it. If the mover woke at AddComponent, it would have no
    // target from which to take its maximum distance.
    Engine::Application& app = world.App();
    app.BeginConstruction();
    target = &world.Create("Target").GetTransform();
    target->SetPosition(targetStart);
    Engine::GameObject& rig = world.Create("Rig");
    rig.GetTransform().SetPosition(rigStart);
    mover = &rig.AddComponent<CameraMover>();
    mover->target = target;
    mover->delay = 0.2f;
    app.EndConstruction();
    return *mover;
  }
  Vector3 RigPosition() const { return mover->GetTransform().Position(); }

  ScopedConfig config;
  Engine::Testing::TestWorld world;
  // Built from world, so it must be declared after it: members are constructed in declaration
  // order and destroyed in reverse.
  SteeringWorld steering{world};
  // Null until Rig has run, as is mover. RigPosition dereferences mover, so a test must call Rig
  // first.
  Engine::Transform* target = nullptr;
  CameraMover* mover = nullptr;
};

struct FollowCase {
  const char* name;
  Vector3 rigStart;
  Vector3 targetMovedTo;
  float expectedMaxDistance;
  Vector3 expectedRig;  ///< After one physics step.
  // GoogleTest finds this friend by argument-dependent lookup and prints the case name in failures
  // instead of the raw bytes.
  friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
};

class CameraFollowTest : public CameraMoverTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CameraFollowTest, StepIsCappedByTheSquaredStartDistance) {
  const FollowCase& c = GetParam();
  Rig(c.rigStart, Vector3::Zero());
  EXPECT_FLOAT_EQ(mover->MaxDistance(), c.expectedMaxDistance);
  // The target moves only after the rig has woken, so the cap still comes from the starting
  // distance and not from this new gap.
  target->SetPosition(c.targetMovedTo);
  world.Step();
  const Vector3 rig = RigPosition();
  EXPECT_NEAR(rig.x, c.expectedRig.x, 1e-4f);
  EXPECT_NEAR(rig.y, c.expectedRig.y, 1e-4f);
  EXPECT_NEAR(rig.z, c.expectedRig.z, 1e-4f);
}

// The cap is the start distance squared, so 2 m gives 4 m and 0 m gives 0, which pins the rig even
// when its target moves 1 m away. In the height case the target is about 3.6 m from the rig,
// within the cap, so the step arrives and only y is dropped.
INSTANTIATE_TEST_SUITE_P(Distances, CameraFollowTest,
                         ::testing::Values(
                             // Started 2 m away: steps of up to 4 m, so a gap of 3 m is closed at once...
                             FollowCase{"WithinTheCapLandsOnTheTarget", {2, 0, 0}, {0, 0, 3}, 4.0f, {0, 0, 3}},
                             // ...and a gap of 10 m (from (2, 0, 0)) is crossed 4 m at a time.
                             FollowCase{"PastTheCapMovesByTheCap", {2, 0, 0}, {12, 0, 0}, 4.0f, {6, 0, 0}},
                             FollowCase{"StartedOnTheTargetNeverMoves", {0, 0, 0}, {1, 0, 0}, 0.0f, {0, 0, 0}},
                             FollowCase{"TheHeightIsForcedToZero", {0, 0, 2}, {0, 3, 0}, 4.0f, {0, 0, 0}}),
                         [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(CameraMoverTest, ShowingASpotGoesThereAndComesBack) {
  Rig({0, 0, 2}, Vector3::Zero());
  world.Step();
  JoyStick& joyStick = *steering.joyStick;
  // Without a duration the custom move is not flagged at once, only by the time 0.22 s have
  // passed, just over the rig's delay of 0.2 s. The overload with a duration, used in the next
  // test, flags it immediately.
  mover->MoveToTarget({10.0f, 5.0f, 4.0f});
  EXPECT_FALSE(mover->IsCustomMove());
  EXPECT_EQ(mover->TargetPos(), (Vector3{10.0f, 0.0f, 4.0f}));  // The rig keeps its height.

  world.StepSeconds(0.22f);
  EXPECT_TRUE(mover->IsCustomMove());
  EXPECT_FALSE(joyStick.canUseJoystick);
  target->SetPosition({1.0f, 0.0f, 0.0f});  // The player walks meanwhile; the rig does not follow.

  world.StepSeconds(0.5f);  // CameraDuration.
  EXPECT_NEAR(RigPosition().x, 10.0f, 1e-3f);
  // The joystick is released on arrival while the custom move is still running, so the two states
  // must not be treated as one.
  EXPECT_TRUE(joyStick.canUseJoystick);
  EXPECT_TRUE(mover->IsCustomMove());

  world.StepSeconds(0.76f);  // The wait, then the trip back.
  // The trip back ends at x = 1, where the target stands now, and not at x = 0, where it stood
  // when the rig left.
  EXPECT_NEAR(RigPosition().x, 1.0f, 1e-3f);
  EXPECT_FALSE(mover->IsCustomMove());
}

TEST_F(CameraMoverTest, GoingToASpotStaysThereAndResumesFollowing) {
  Rig({0, 0, 2}, Vector3::Zero());
  world.Step();
  // Locked by hand beforehand, so the later check proves that the end of the move itself unlocks
  // the joystick.
  steering.joyStick->SetCanUse(false);
  mover->MoveToTarget({6.0f, 0.0f, 0.0f}, 0.4f);
  EXPECT_TRUE(mover->IsCustomMove());
  world.StepSeconds(0.2f);
  EXPECT_GT(RigPosition().x, 0.5f);
  EXPECT_FALSE(steering.joyStick->canUseJoystick);
  // 0.2 s and 0.22 s add up to 0.42 s, just past the 0.4 s duration.
  world.StepSeconds(0.22f);
  EXPECT_FALSE(mover->IsCustomMove());
  EXPECT_TRUE(steering.joyStick->canUseJoystick);
  world.Step(3);  // Following again: back on the target, 4 m per step.
  // The rig started 2 m away, so its cap is 4 m: from x = 6 it needs two steps, 6 to 2 to 0, and a
  // further step leaves it on the target.
  EXPECT_NEAR(RigPosition().x, 0.0f, 1e-4f);
}

struct OrthographicCase {
  const char* name;
  int32_t screenWidth;
  int32_t screenHeight;
  float expectedSize;
  friend void PrintTo(const OrthographicCase& c, std::ostream* os) { *os << c.name; }
};

class CameraSettingTest : public ::testing::TestWithParam<OrthographicCase> {};

TEST_P(CameraSettingTest, FitsTheDesignToTheScreen) {
  const OrthographicCase& c = GetParam();
  Engine::Testing::TestWorld world;
  world.App().GetScreen().SetSize(c.screenWidth, c.screenHeight);
  Engine::GameObject& object = world.Create("Camera");
  auto& camera = object.AddComponent<Engine::Camera>();
  auto& setting = object.AddComponent<CameraSetting>();
  setting.mainCamera = camera;
  setting.Init();
  EXPECT_NEAR(camera.OrthographicSize(), c.expectedSize, 0.01f);
  // The ratio multiplies the fitted size once Refresh recomputes it. The tolerance doubles along
  // with the expected value.
  setting.zoomOffsetRatio = 2.0f;
  setting.Refresh();
  EXPECT_NEAR(camera.OrthographicSize(), c.expectedSize * 2.0f, 0.02f);
}

// A screen narrower than the design enlarges the size to keep the design's width in view: 9.6 *
// 2340 / 1920 = 11.7 at equal width. A wider one keeps the design's height, so the size stays 9.6.
INSTANTIATE_TEST_SUITE_P(Screens, CameraSettingTest,
                         ::testing::Values(OrthographicCase{"NarrowerThanTheDesign", 1080, 2340, 11.7f},
                                           OrthographicCase{"AsWideAsTheDesign", 1080, 1920, 9.6f},
                                           OrthographicCase{"WiderThanTheDesign", 1440, 1920, 9.6f}),
                         [](const ::testing::TestParamInfo<OrthographicCase>& info) {
                           return std::string(info.param.name);
                         });

// A 60-degree view designed for 9 : 16, on screens of other shapes, and on a window that changes
// shape while it runs.
TEST(PerspectiveCameraSettingTest, KeepsTheDesignsViewOnAnyScreen) {
  struct Case {
    const char* name;
    int32_t width, height;
    float fieldOfView;
  };
  // The angle itself is scaled, not its tangent: 9/16 divided by 900/1950 is 1.21875, and 60 *
  // 1.21875 is about 73.1 degrees. The sliver would come to over 1600 degrees by the same sum,
  // hence the cap.
  const Case cases[] = {
      {"narrower widens the view", 900, 1950, 73.1f},
      {"the design's shape", 540, 960, 60.0f},
      {"landscape keeps the design's height", 1280, 720, 60.0f},
      {"a sliver is capped", 40, 1950, PerspectiveCameraSetting::MaxFieldOfView},
  };
  Engine::Testing::TestWorld world;
  world.App().GetScreen().SetSize(cases[0].width, cases[0].height);
  Engine::GameObject& object = world.Create("Camera");
  world.App().BeginConstruction();
  auto& camera = object.AddComponent<Engine::Camera>();
  auto& setting = object.AddComponent<PerspectiveCameraSetting>();
  setting.targetCam = camera;
  setting.targetWidth = 9.0f;
  setting.targetHeight = 16.0f;
  setting.targetFOV = 60.0f;
  world.App().EndConstruction();
  // One camera passes through all the shapes with nothing but a step after each resize, so the
  // component must notice the change by itself. Returning to 60 after 73.1 shows that each fit
  // starts from the design angle and not from the previous result.
  for (const Case& c : cases) {
    world.App().GetScreen().SetSize(c.width, c.height);
    world.Step();
    EXPECT_NEAR(camera.FieldOfView(), c.fieldOfView, 0.05f) << c.name;
  }
}

TEST(CameraRigTest, TheStageCameraLooksDownWithEqualPitchAndYaw) {
  ScopedConfig config;
  Engine::Testing::TestWorld world;
  Engine::Transform& player = world.Create("Player").GetTransform();
  player.SetPosition({3.0f, 0.0f, 3.0f});
  CameraRig rig = BuildCameraRig(world.ActiveScene(), &player);
  EXPECT_EQ(Engine::Camera::Main(), &rig.camera);
  const Vector3 angles = rig.camera.GetTransform().EulerAngles();
  EXPECT_NEAR(angles.x, 45.0f, 1e-3f);
  EXPECT_NEAR(angles.y, 45.0f, 1e-3f);
  world.Step();
  EXPECT_NEAR(rig.mover.GetTransform().Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(rig.mover.GetTransform().Position().z, 3.0f, 1e-4f);
  // The view's centre line meets the floor at the rig.
  const Engine::Ray ray = rig.camera.ScreenPointToRay({270.0f, 480.0f});
  // Solves origin.y + t * direction.y = 0 for the distance t to the floor at height 0. With an
  // origin at height 10 and a direction.y of -0.5, t is 20. It needs a ray that is not level,
  // which the 45-degree pitch ensures.
  const Vector3 floor = ray.GetPoint(-ray.origin.y / ray.direction.y);
  EXPECT_NEAR(floor.x, 3.0f, 1e-2f);
  EXPECT_NEAR(floor.z, 3.0f, 1e-2f);
}

TEST(PlayableCanvasHelperTest, TurnsToTheCameraAndReadsTheRightWayRound) {
  ScopedConfig config;
  Engine::Testing::TestWorld world;
  CameraRig rig = BuildCameraRig(world.ActiveScene(), nullptr);
  world.App().BeginConstruction();
  Engine::GameObject& holder = world.Create("Label");
  holder.GetTransform().SetPosition({1.0f, 1.5f, 0.0f});
  Engine::RectTransform& canvasRect =
      Engine::RectTransform::Create(world.ActiveScene(), "Canvas", &holder.GetTransform());
  // The holder's forward will point at the camera, so the canvas is turned half round beneath it.
  // Without this its right side would run to the left of the screen and the text would read
  // mirrored.
  canvasRect.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  canvasRect.GetTransform().SetLocalScale(Vector3::One() * 0.01f);
  auto& canvas = canvasRect.GetGameObject().AddComponent<Engine::Canvas>();
  holder.AddComponent<PlayableCanvasHelper>();
  world.App().EndConstruction();
  world.Step();

  EXPECT_EQ(canvas.RenderMode(), Engine::CanvasRenderMode::WorldSpace);
  const Vector3 toCamera = (rig.camera.GetTransform().Position() - holder.GetTransform().Position()).Normalized();
  // Both vectors have unit length, so the dot product is the cosine of the angle between them;
  // 0.999 allows roughly 2.6 degrees.
  EXPECT_GT(Vector3::Dot(holder.GetTransform().Forward(), toCamera), 0.999f);
  // The canvas's right runs to the right of the screen.
  const Vector3 left = rig.camera.WorldToScreenPoint(canvasRect.GetTransform().TransformPoint({-50.0f, 0.0f, 0.0f}));
  // At the canvas scale of 0.01, the two points lie half a metre either side of its centre.
  const Vector3 right = rig.camera.WorldToScreenPoint(canvasRect.GetTransform().TransformPoint({50.0f, 0.0f, 0.0f}));
  EXPECT_GT(right.x, left.x);
}

}  // namespace
}  // namespace Tavrin::Testing
