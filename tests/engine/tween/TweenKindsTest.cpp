/*
 * Covers what the different tween kinds do to their targets: jumps, scales, rotations, looks,
 * local moves and generic value setters. The tests put objects in a world with 0.125 s frames,
 * start tweens on the active scene's runner and step to a known fraction of the duration. Linear
 * easing is set where a value part way is checked, so that it can be worked out by hand. Positions
 * and angles that pass through more arithmetic are compared with a tolerance, plain end values
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class TweenKindsTest : public ::testing::Test {
 protected:
  TweenKindsTest() : world(0.125f) {}
  Transform& NewTransform(const std::string& name = "Box") { return world.Create(name).GetTransform(); }
  TweenRunner& Runner() { return Tweens(world.ActiveScene()); }
  TestWorld world;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenKindsTest, JumpRisesByItsPowerAboveTheStraightPathAndLandsOnTarget) {
  Transform& note = NewTransform();
  note.SetPosition({0, 1, 0});
  Runner().Jump(note, {4, 1, 0}, 2.5f, 1, 0.5f).SetEase(Ease::Linear);
  world.Step(2);  // Half way.
  // Half of the way from x 0 to 4 is 2, and the single hop is at its top there: the path's height
  // 1 plus the power 2.5 gives 3.5.
  ExpectNear(note.Position(), {2, 3.5f, 0});
  world.Step(2);
  EXPECT_EQ(note.Position(), (Vector3{4, 1, 0}));

  Transform& hopper = NewTransform("Hopper");
  Runner().Jump(hopper, {8, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
  // Two hops share 1 s, so each takes 0.5 s and peaks after 0.25 s, when x has covered a quarter
  // of 8.
  world.Step(2);  // A quarter: the top of the first of two hops.
  ExpectNear(hopper.Position(), {2, 1, 0});
  world.Step(2);  // Half: between the hops, on the ground.
  ExpectNear(hopper.Position(), {4, 0, 0});
}

TEST_F(TweenKindsTest, ScaleYChangesOnlyYAndOutBackOvershoots) {
  Transform& bar = NewTransform();
  bar.SetLocalScale({2, 1, 3});
  Runner().ScaleY(bar, 0.1f, 0.25f).SetEase(Ease::Linear);
  world.Step(2);
  EXPECT_EQ(bar.LocalScale(), (Vector3{2, 0.1f, 3}));

  Transform& pop = NewTransform("Pop");
  pop.SetLocalScale(Vector3::Zero());
  Runner().Scale(pop, 1.0f, 1.0f).SetEase(Ease::OutBack);
  float peak = 0.0f;
  // Eight frames fill the 1 s duration. The last one lands on 1, so a peak above 1.05 has to come
  // from a frame before the end.
  for (int i = 0; i < 8; ++i) {
    world.Step();
    peak = std::max(peak, pop.LocalScale().x);
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_EQ(pop.LocalScale(), Vector3::One());
}

TEST_F(TweenKindsTest, LocalRotateTakesTheShortWayRound) {
  Transform& item = NewTransform();
  item.SetLocalEulerAngles({0, 350, 0});
  Runner().LocalRotate(item, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  world.Step(4);  // Half way the short way is 0 degrees; the long way would be 180.
  // DeltaAngle measures across the wrap, so a reading of 359.99 counts as 0.01 degrees from 0 and
  // not as nearly a full turn.
  EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(item.LocalEulerAngles().y, 0.0f)), 0.0f, 0.05f);
  world.Step(4);
  EXPECT_NEAR(Mathf::DeltaAngle(item.LocalEulerAngles().y, 10.0f), 0.0f, 0.01f);
}

TEST_F(TweenKindsTest, RotationsUnderAParentUseTheirOwnSpace) {
  Transform& parent = NewTransform("Parent");
  parent.SetEulerAngles({0, 90, 0});
  Transform& child = NewTransform("Child");
  child.SetParent(&parent, false);
  Runner().LocalRotate(child, {0, 45, 0}, 0.25f);
  Transform& other = NewTransform("Other");
  other.SetParent(&parent, false);
  Runner().Rotate(other, {0, 45, 0}, 0.25f);
  world.Step(2);
  // The parent is turned by 90 degrees. A local 45 therefore reads 135 in the world, while Rotate
  // aims at a world angle and ends at 45 whatever the parent's turn.
  EXPECT_NEAR(Mathf::DeltaAngle(child.EulerAngles().y, 135.0f), 0.0f, 0.01f);
  EXPECT_NEAR(Mathf::DeltaAngle(other.EulerAngles().y, 45.0f), 0.0f, 0.01f);
}

TEST_F(TweenKindsTest, LookAtEndsFacingThePointTakenAtTheStart) {
  Transform& agent = NewTransform();
  agent.SetPosition({1, 0, 1});
  Runner().LookAt(agent, {1, 0, 5}, 0.25f);  // Straight ahead already.
  // The delay equals the first look's duration, so the two do not overlap. This one ends at 0.75
  // s, the sixth frame, and its point lies straight along +X from the agent at x 1.
  Runner().LookAt(agent, {5, 0, 1}, 0.5f).SetDelay(0.25f);
  world.Step(2);
  ExpectNear(agent.Forward(), Vector3::Forward());
  world.Step(4);
  ExpectNear(agent.Forward(), Vector3::Right());
  ExpectNear(agent.Up(), Vector3::Up());
}

TEST_F(TweenKindsTest, LookAtItsOwnPositionKeepsTheCurrentFacing) {
  Transform& agent = NewTransform();
  agent.SetEulerAngles({0, 30, 0});
  const Quaternion before = agent.Rotation();
  // The point and the agent coincide, so there is no direction to look in, and the rotation has to
  // stay as it was.
  Runner().LookAt(agent, agent.Position(), 0.25f);
  world.Step(2);
  EXPECT_NEAR(Quaternion::Angle(agent.Rotation(), before), 0.0f, 0.01f);
}

TEST_F(TweenKindsTest, LocalMoveMovesInTheParentsSpace) {
  Transform& parent = NewTransform("Parent");
  parent.SetPosition({10, 0, 0});
  Transform& child = NewTransform("Child");
  child.SetParent(&parent, false);
  Runner().LocalMove(child, {0, 2, 0}, 0.25f);
  world.Step(2);
  EXPECT_EQ(child.LocalPosition(), (Vector3{0, 2, 0}));
  ExpectNear(child.Position(), {10, 2, 0});
}

TEST_F(TweenKindsTest, GenericFloatAndColorTweensDriveAnyObject) {
  GameObject& image = world.Create("Image");
  // Starts outside the tweened range of 0 to 1, so a setter that never ran could not pass for a
  // valid value.
  float alpha = -1.0f;
  Color color;
  Runner().To(image, 0.0f, 1.0f, 1.0f, [&alpha](float value) { alpha = value; }).SetEase(Ease::Linear);
  Runner()
      .To(image, Color(1, 0, 0, 0), Color(0, 0, 1, 1), 1.0f, [&color](Color value) { color = value; })
      .SetEase(Ease::Linear);
  // 0.25 s is a quarter of the duration: red falls from 1 to 0.75 while blue and alpha rise from 0
  // to 0.25.
  world.Step(2);
  EXPECT_NEAR(alpha, 0.25f, 1e-5f);
  EXPECT_NEAR(color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(color.b, 0.25f, 1e-5f);
  EXPECT_NEAR(color.a, 0.25f, 1e-5f);
  world.Step(6);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(color, Color(0, 0, 1, 1));
  EXPECT_EQ(Runner().Kill(image), 0);  // Both finished and were auto-killed.
}

}  // namespace
