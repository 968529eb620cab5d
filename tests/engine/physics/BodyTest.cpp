#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

constexpr int32_t AgentLayer = 8;
constexpr int32_t PlayerLayer = 9;

class BodyTest : public ::testing::Test {
 protected:
  GameObject& MakePlayer(Vector3 position, Vector3 velocity) {
    GameObject& player = MakeBody(world, log, "Player", position);
    player.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation |
                                                     RigidbodyConstraints::FreezePositionY);
    player.AddComponent<VelocityDriver>(velocity);
    return player;
  }
  PhysicsWorld& Physics() { return world.ActiveScene().Service<PhysicsWorld>(); }

  CallLog log;
  TestWorld world;
};

// The player walks diagonally into a wall along x (its face at z = 1): it keeps going along the
// wall, at the wall, including across the seams of a wall made of several boxes.
TEST_F(BodyTest, PlayerSlidesAlongAWall) {
  for (const int pieces : {1, 4}) {
    SCOPED_TRACE(pieces);
    TestWorld caseWorld;
    CallLog caseLog;
    const float length = 20.0f / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
      MakeBox(caseWorld, "Wall", {-5.0f + length * (static_cast<float>(i) + 0.5f), 0, 1.5f}, {length, 1, 1}, false);
    }
    GameObject& player = MakeBody(caseWorld, caseLog, "Player", {0, 0, 0});
    player.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    player.AddComponent<VelocityDriver>(Vector3{3, 0, 3});
    caseWorld.StepSeconds(2.0f);
    const Vector3 at = player.GetTransform().Position();
    EXPECT_NEAR(at.z, 1.0f - 0.3f, 0.02f);  // Against the wall, not through it.
    EXPECT_GT(at.x, 5.5f);                  // 3 m/s along x for 2 s, minus the approach.
    EXPECT_NEAR(player.GetComponent<Rigidbody>()->Velocity().x, 3.0f, 0.01f);
  }
}

// Agents walk through each other and through the player; the player still stops at walls; all
// of them still enter trigger volumes.
TEST_F(BodyTest, LayersLetAgentsPassThroughEachOtherAndThePlayerButNotThroughVolumes) {
  Physics().SetLayerCollision(AgentLayer, AgentLayer, false);
  Physics().SetLayerCollision(AgentLayer, PlayerLayer, false);
  MakeVolume(world, log, "Pad", {0, 0, 0}, {1, 1, 1});
  GameObject& left = MakeBody(world, log, "Left", {-3, 0, 0}, RigidbodyType::Kinematic);
  GameObject& right = MakeBody(world, log, "Right", {3, 0, 0}, RigidbodyType::Kinematic);
  left.AddComponent<TransformWalker>(Vector3{2, 0, 0});
  right.AddComponent<TransformWalker>(Vector3{-2, 0, 0});
  GameObject& player = MakePlayer({0, 0, -3}, {0, 0, 2});
  left.SetLayer(AgentLayer);
  right.SetLayer(AgentLayer);
  player.SetLayer(PlayerLayer);
  MakeBox(world, "Wall", {0, 0, 3.5f}, {10, 1, 1}, false);

  world.StepSeconds(3.0f);
  EXPECT_NEAR(left.GetTransform().Position().x, 3.0f, 1e-3f);  // Exactly where it walked.
  EXPECT_NEAR(right.GetTransform().Position().x, -3.0f, 1e-3f);
  EXPECT_NEAR(player.GetTransform().Position().x, 0.0f, 1e-3f);  // Not shoved aside.
  EXPECT_NEAR(player.GetTransform().Position().z, 3.0f - 0.3f, 0.02f);
  for (const char* entry : {"Pad+Left", "Pad+Right", "Pad+Player", "Pad-Left", "Pad-Right", "Pad-Player"}) {
    EXPECT_NE(std::find(log.Entries().begin(), log.Entries().end(), entry), log.Entries().end()) << entry;
  }
}

TEST_F(BodyTest, KinematicBodyShovesADynamicOneAndIsNeverPushed) {
  GameObject& agent = MakeBody(world, log, "Agent", {0, 0, 0}, RigidbodyType::Kinematic);
  GameObject& player = MakePlayer({0, 0, -2}, {0, 0, 2});
  world.StepSeconds(2.0f);
  EXPECT_EQ(agent.GetTransform().Position(), (Vector3{0, 0, 0}));
  EXPECT_LT(player.GetTransform().Position().z, -0.55f);  // Stopped by the agent's 0.3 m + its own 0.3 m.
}

TEST_F(BodyTest, DynamicBodyWritesItsWorldPoseBackUnderATurnedParent) {
  GameObject& parent = world.Create("Parent");
  parent.GetTransform().SetPosition({5, 0, 5});
  parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject& body = MakeBody(world, log, "Body", {5, 0.5f, 5});
  body.GetTransform().SetParent(&parent.GetTransform(), true);
  body.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});  // Before the body exists.
  world.StepSeconds(1.0f);
  const Vector3 at = body.GetTransform().Position();
  EXPECT_NEAR(at.x, 6.0f, 1e-3f);
  EXPECT_NEAR(at.y, 0.5f, 1e-6f);  // The floor simulation leaves height alone.
  EXPECT_NEAR(at.z, 5.0f, 1e-3f);
}

TEST_F(BodyTest, VelocityFollowsBodyTypeAndFrozenAxes) {
  GameObject& object = MakeBody(world, log, "Body", {0, 0, 0});
  Rigidbody& body = *object.GetComponent<Rigidbody>();
  body.SetVelocity({1, 5, 2});
  EXPECT_EQ(body.Velocity(), (Vector3{1, 0, 2}));
  world.Step();
  EXPECT_EQ(body.Velocity(), (Vector3{1, 0, 2}));

  body.SetBodyType(RigidbodyType::Kinematic);  // Keeps going, now through its transform.
  world.StepSeconds(1.0f);
  EXPECT_NEAR(object.GetTransform().Position().x, 1.02f, 1e-3f);
  EXPECT_NEAR(object.GetTransform().Position().z, 2.04f, 1e-3f);

  body.SetConstraints(RigidbodyConstraints::FreezePositionX);
  EXPECT_EQ(body.Velocity(), (Vector3{0, 0, 2}));
  body.SetBodyType(RigidbodyType::Static);
  EXPECT_EQ(body.Velocity(), Vector3::Zero());
}

// The set reads back exactly as written, and only the floor axes change the motion.
TEST_F(BodyTest, ConstraintsRoundTripAndFreezeTheirAxes) {
  Rigidbody& body = *MakeBody(world, log, "Body", {0, 0, 0}).GetComponent<Rigidbody>();
  for (const RigidbodyConstraints value :
       {RigidbodyConstraints::None, RigidbodyConstraints::FreezeAll, RigidbodyConstraints::FreezeRotation,
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX}) {
    body.SetConstraints(value);
    EXPECT_EQ(body.Constraints(), value);
  }
  EXPECT_TRUE(HasAll(RigidbodyConstraints::FreezeAll, RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotation));

  // Frozen along x, it cannot be pushed along x either: a wall met at a slant only stops it.
  body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  GameObject& wall = MakeBox(world, "Wall", {0, 0, 2}, {4, 1, 1}, false);
  wall.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
  body.GetGameObject().AddComponent<VelocityDriver>(Vector3{1, 0, 2});
  world.StepSeconds(2.0f);
  const Vector3 at = body.GetGameObject().GetTransform().Position();
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_GT(at.z, 0.5f);
  EXPECT_LT(at.z, 1.4f);
}

// A turned box driven into a wall hits with one corner: free, it turns; frozen, it does not.
TEST_F(BodyTest, FreezeRotationKeepsABodyFromTurningOnImpact) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    TestWorld caseWorld;
    MakeBox(caseWorld, "Wall", {0, 0, 3}, {10, 1, 1}, false);
    GameObject& crate = MakeBox(caseWorld, "Crate", {0, 0, 0}, {1, 1, 1}, false);
    crate.GetTransform().SetRotation(Quaternion::Euler(0, 20, 0));
    auto& body = crate.AddComponent<Rigidbody>();
    if (frozen) body.SetConstraints(RigidbodyConstraints::FreezeRotationY);
    crate.AddComponent<VelocityDriver>(Vector3{0, 0, 2});
    caseWorld.StepSeconds(2.0f);
    const float yaw = crate.GetTransform().EulerAngles().y;
    if (frozen) {
      EXPECT_NEAR(yaw, 20.0f, 1e-3f);
    } else {
      EXPECT_GT(std::fabs(Mathf::DeltaAngle(yaw, 20.0f)), 5.0f);
    }
  }
}

TEST_F(BodyTest, OneBodyPerObjectBuiltAtTheNextStepAndRemovedWithItsLastComponent) {
  GameObject& object = MakeBox(world, "Shelf", {0, 0, 0}, {1, 1, 1}, false);
  object.AddComponent<CircleCollider>();
  EXPECT_EQ(Physics().BodyCount(), 0);
  world.Step();
  EXPECT_EQ(Physics().BodyCount(), 1);
  auto& rigidbody = object.AddComponent<Rigidbody>();
  rigidbody.SetBodyType(RigidbodyType::Kinematic);
  world.Step();
  EXPECT_EQ(Physics().BodyCount(), 1);
  object.GetComponent<BoxCollider>()->SetEnabled(false);
  object.GetComponent<CircleCollider>()->SetEnabled(false);
  EXPECT_EQ(Physics().BodyCount(), 1);  // The Rigidbody alone still is a body.
  rigidbody.SetEnabled(false);
  EXPECT_EQ(Physics().BodyCount(), 0);
  object.GetComponent<BoxCollider>()->SetEnabled(true);
  world.App().Destroy(object);
  world.Step();
  EXPECT_EQ(Physics().BodyCount(), 0);
}

// Box2D's profile timer is the engine's, which reads no clock: a crowded step reports no time.
TEST(BoxStepTest, AStepReadsNoClock) {
  b2World world(b2Vec2(0.0f, 0.0f));
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  for (int i = 0; i < 60; ++i) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(static_cast<float>(i % 8) * 0.6f, static_cast<float>(i / 8) * 0.6f);
    world.CreateBody(&definition)->CreateFixture(&circle, 1.0f);
  }
  float longest = 0.0f;
  for (int step = 0; step < 30; ++step) {
    world.Step(0.02f, 8, 3);
    longest = std::max({longest, world.GetProfile().step, world.GetProfile().solve});
  }
  EXPECT_EQ(longest, 0.0f);
}

}  // namespace
