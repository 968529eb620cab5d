/*
 * Checks Transform's local and world poses, its hierarchy operations and LookAt. Most tests start
 * from a turned, scaled and shifted parent and a separate child, then attach the child and compare
 * poses by component. The second argument of SetParent decides which pose survives: true keeps the
 * world pose and recomputes the local one, false keeps the local pose and lets the world one
 * change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
 protected:
  TestWorld world;
  // These references are initialised from world, so world has to stay declared above them.
  Transform& parent = world.Create("Parent").GetTransform();
  Transform& child = world.Create("Child").GetTransform();
  void SetUp() override {
    parent.SetPosition({10, 0, 5});
    parent.SetRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetPosition({1, 1, 1});
  }
};

TEST_F(TransformTest, WorldPoseStaysWhenReparentedThatWay) {
  child.SetParent(&parent, true);
  ExpectNear(child.Position(), {1, 1, 1});
  ExpectNear(child.LossyScale(), {1, 1, 1});
  ExpectNear(child.Forward(), Vector3::Forward());
  // The parent's scale of 2 has to be cancelled to keep a world scale of 1, hence 1 / 2 = 0.5 on
  // each axis.
  ExpectNear(child.LocalScale(), {0.5f, 0.5f, 0.5f});
  child.SetParent(nullptr, true);
  ExpectNear(child.Position(), {1, 1, 1});
  ExpectNear(child.LocalScale(), {1, 1, 1});
}

TEST_F(TransformTest, LocalPoseStaysWhenReparentedThatWay) {
  child.SetParent(&parent, false);
  ExpectNear(child.LocalPosition(), {1, 1, 1});
  // Parent turned 90 degrees about up and scaled 2: local (1,1,1) lands at (10+2, 2, 5-2).
  ExpectNear(child.Position(), {12, 2, 3});
  // The child's own position is the origin of its local space, so mapping it back gives zero.
  ExpectNear(child.InverseTransformPoint(child.Position()), Vector3::Zero());
}

TEST_F(TransformTest, MovingTheParentMovesTheChildAfterCaching) {
  child.SetParent(&parent, false);
  (void)child.Position();  // Cache the world matrix.
  parent.SetPosition({0, 0, 0});
  // The turned and doubled offset is still (2, 2, -2), now added to an origin of zero. A stale
  // cached matrix would still give (12, 2, 3).
  ExpectNear(child.Position(), {2, 2, -2});
  // Position is set in world space, so the setter has to undo the parent's turn and scale to find
  // the local value.
  child.SetPosition({5, 5, 5});
  ExpectNear(child.Position(), {5, 5, 5});
}

TEST_F(TransformTest, WorldPositionIsTheWorldMatrixTranslationToTheBit) {
  // Simulation code reads positions, the renderer matrices: both must agree exactly, before and
  // after the matrix is cached, down a chain of turned and scaled parents.
  Transform& grandchild = world.Create("Grandchild").GetTransform();
  child.SetParent(&parent, false);
  grandchild.SetParent(&child, false);
  child.SetLocalRotation(Quaternion::Euler(13, -71, 29));
  child.SetLocalScale({0.3f, 1.7f, -0.9f});
  // The inputs cover ordinary fractions, zeros of both signs, and very large beside very small
  // values, where a different order of float operations would show up in the last bits.
  for (const Vector3 local : {Vector3{0.1f, -2.3f, 7.7f}, Vector3{-0.0f, 0.0f, -0.0f}, Vector3{1e7f, 3e-7f, -5.5f}}) {
    grandchild.SetLocalPosition(local);
    const Vector3 first = grandchild.Position();
    const Vector3 fromMatrix = grandchild.LocalToWorldMatrix().GetPosition();
    const Vector3 cached = grandchild.Position();
    for (const Vector3 position : {first, cached}) {
      EXPECT_EQ(position.x, fromMatrix.x);
      EXPECT_EQ(position.y, fromMatrix.y);
      EXPECT_EQ(position.z, fromMatrix.z);
      // Comparing with == treats -0 and 0 as equal, so the sign bit is checked separately.
      EXPECT_EQ(std::signbit(position.x), std::signbit(fromMatrix.x));
    }
  }
}

TEST_F(TransformTest, SiblingIndexAndFind) {
  Transform& a = world.Create("A", &parent).GetTransform();
  Transform& b = world.Create("B", &parent).GetTransform();
  EXPECT_EQ(a.SiblingIndex(), 0);
  EXPECT_EQ(b.SiblingIndex(), 1);
  b.SetAsFirstSibling();
  EXPECT_EQ(b.SiblingIndex(), 0);
  EXPECT_EQ(parent.GetChild(0).GetGameObject().Name(), "B");
  // An index past the end is clamped to the last place, which is 1 with two children.
  a.SetSiblingIndex(99);
  EXPECT_EQ(a.SiblingIndex(), 1);
  EXPECT_EQ(parent.Find("A"), &a);
  EXPECT_EQ(parent.Find("Z"), nullptr);
}

TEST_F(TransformTest, CannotBecomeItsOwnDescendant) {
  LogCapture capture;
  child.SetParent(&parent);
  // This would close a loop in the hierarchy, so it is refused with an error and both existing
  // links stay as they were.
  parent.SetParent(&child);
  EXPECT_TRUE(capture.HasError("descendant"));
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformTest, LookAtTurnsForwardToThePoint) {
  child.LookAt({1, 1, 10});
  ExpectNear(child.Forward(), Vector3::Forward());
  // The child stands at (1, 1, 1), so this point lies 4 units along +x and forward becomes the
  // right axis.
  child.LookAt({5, 1, 1});
  ExpectNear(child.Forward(), Vector3::Right());
  const Vector3 before = child.Forward();
  child.LookAt(child.Position());  // Looking at itself changes nothing.
  ExpectNear(child.Forward(), before);
}

}  // namespace
