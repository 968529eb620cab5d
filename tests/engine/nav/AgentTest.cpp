#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

constexpr int32_t AgentLayer = 8;

class AgentTest : public ::testing::Test {
 protected:
  TestWorld world;
  NavigationWorld& navigation = BuildRoom(world);
};

// From one side of the wall to the other: around it, with the state the game's move states read.
TEST_F(AgentTest, WalksAroundAnObstacleAndArrivesByTheGamesRule) {
  for (const float stopping : {0.0f, 1.0f}) {
    SCOPED_TRACE(stopping);
    TestWorld caseWorld;
    NavigationWorld& caseNavigation = BuildRoom(caseWorld);
    NavMeshAgent& agent = MakeAgent(caseWorld, "Customer", {0, 0, -5});
    agent.SetStoppingDistance(stopping);
    const Vector3 target{0, 0, 5};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasArrived());

    ASSERT_TRUE(caseWorld.StepUntil([&] { return !agent.PathPending(); }, 5));
    ASSERT_TRUE(agent.HasPath());
    const float pathLength = *caseNavigation.Mesh().PathLength({0, 0, -5}, target);
    EXPECT_NEAR(agent.RemainingDistance(), pathLength, 0.5f);  // Along the path, not the straight 10 m.

    float previous = agent.RemainingDistance();
    int steps = 0;
    while (!agent.HasArrived() && steps < 500) {
      caseWorld.Step();
      ++steps;
      const Vector3 at = agent.GetTransform().Position();
      ASSERT_FALSE(InsideWall(at)) << at.x << ", " << at.z;
      if (agent.HasArrived()) break;
      EXPECT_LE(agent.RemainingDistance(), previous + 0.02f);
      previous = agent.RemainingDistance();
      if (agent.Velocity().SqrMagnitude() > 1.0f) {  // Faces where it walks.
        EXPECT_GT(Vector3::Dot(agent.GetTransform().Forward(), agent.Velocity().Normalized()), 0.7f);
      }
    }
    ASSERT_TRUE(agent.HasArrived());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_LE(agent.RemainingDistance(), stopping);
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
    EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), target), stopping, 0.1f);
    EXPECT_GT(static_cast<float>(steps) * 0.02f * agent.Speed(), pathLength - stopping - 0.5f);
    caseWorld.Step(20);
    EXPECT_TRUE(agent.HasArrived());  // It stays arrived.
  }
}

TEST_F(AgentTest, TargetsOffTheMeshOrInsideAnObstacleSnapToTheNearestReachablePoint) {
  struct Case {
    const char* name;
    Vector3 target;
    Vector3 expected;
  };
  const Case cases[] = {
      {"inside the wall", {2, 0, 0.2f}, {2, 0, 0.8f}},
      {"outside the room", {0, 0, 30}, {0, 0, 9.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshAgent& agent = MakeAgent(world, c.name, {-6, 0, 6});
    ASSERT_TRUE(agent.SetDestination(c.target));
    EXPECT_NEAR(Vector3::Distance(agent.Destination(), c.expected), 0.0f, 0.25f);
    ASSERT_TRUE(world.StepUntil([&] { return agent.HasArrived(); }, 1000));
    EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), c.expected), 0.0f, 0.3f);
  }
}

// A pooled customer is deactivated where it was and reused at the spawn point.
TEST_F(AgentTest, PooledAgentStartsWhereItIsReactivatedAndWarpMovesIt) {
  NavMeshAgent& agent = MakeAgent(world, "Customer", {-6, 0, -6});
  ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
  world.StepSeconds(1.0f);
  agent.GetGameObject().SetActive(false);
  agent.GetTransform().SetPosition({-6, 0, 6});
  world.Step(5);
  agent.GetGameObject().SetActive(true);
  EXPECT_FALSE(agent.HasPath());  // A fresh start: the old walk is gone.
  world.Step(5);
  EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), {-6, 0, 6}), 0.0f, 0.01f);

  ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
  world.StepSeconds(0.5f);
  ASSERT_TRUE(agent.Warp({-6, 0, -6}));
  EXPECT_FALSE(agent.HasPath());
  world.Step(10);
  EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), {-6, 0, -6}), 0.0f, 0.01f);

  // Game code placing the transform (a seat, a spawn point) moves the agent too; it walks on.
  ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
  world.Step(2);
  agent.GetTransform().SetPosition({-6, 0, -8});
  world.Step();
  EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), {-6, 0, -8}), 0.2f);
  ASSERT_TRUE(world.StepUntil([&] { return agent.HasArrived(); }, 1000));
  EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), {6, 0, -6}), 0.0f, 0.05f);
}

TEST_F(AgentTest, AgentsWalkingHeadOnAvoidEachOther) {
  NavMeshAgent& east = MakeAgent(world, "East", {-7, 0, -5});
  NavMeshAgent& west = MakeAgent(world, "West", {7, 0, -5});
  ASSERT_TRUE(east.SetDestination({7, 0, -5}));
  ASSERT_TRUE(west.SetDestination({-7, 0, -5}));
  float closest = 100.0f;
  const bool both = world.StepUntil(
      [&] {
        closest = std::min(closest, Vector3::Distance(east.GetTransform().Position(), west.GetTransform().Position()));
        return east.HasArrived() && west.HasArrived();
      },
      1500);
  EXPECT_TRUE(both);
  EXPECT_GT(closest, 0.8f);  // Radii 0.5 + 0.5: they pass side by side rather than through each other.
}

// A corridor one agent wide with an agent standing in it (a customer at its spot): avoidance
// would hold the walker behind it for good; after a moment the walker goes through (the crowd's
// collision step shoves the one standing a little aside).
TEST(AgentJamTest, AWalkerHeldByAStandingAgentInACorridorGoesThrough) {
  TestWorld world;
  NavigationWorld& navigation = world.ActiveScene().Service<NavigationWorld>();
  NavMeshGeometry corridor;
  corridor.floors.push_back({{0, 0, 0}, {20, 1.6f}});
  ASSERT_TRUE(navigation.Build(corridor).succeeded);
  NavMeshAgent& standing = MakeAgent(world, "Standing", {0, 0, 0});
  NavMeshAgent& walker = MakeAgent(world, "Walker", {-6, 0, 0});
  world.Step(2);
  ASSERT_TRUE(walker.SetDestination({6, 0, 0}));
  EXPECT_TRUE(world.StepUntil([&] { return walker.HasArrived(); }, 600))
      << "held at x " << walker.GetTransform().Position().x;
  EXPECT_FALSE(standing.HasPath());
}

// Customers queueing at a counter: spots 1.2 m apart along the wall, all of them reached.
TEST_F(AgentTest, AgentsSentToNeighbouringSpotsAllArrive) {
  std::vector<NavMeshAgent*> queue;
  for (int i = 0; i < 6; ++i) {
    NavMeshAgent& agent = MakeAgent(world, "Customer", {-8.0f + 3.0f * static_cast<float>(i), 0, -8});
    agent.SetRadius(0.4f);
    ASSERT_TRUE(agent.SetDestination({-3.0f + 1.2f * static_cast<float>(i), 0, -1.0f}));
    queue.push_back(&agent);
  }
  const bool all = world.StepUntil(
      [&] { return std::all_of(queue.begin(), queue.end(), [](const NavMeshAgent* a) { return a->HasArrived(); }); },
      1500);
  EXPECT_TRUE(all);
  for (const NavMeshAgent* agent : queue) {
    EXPECT_LT(Vector3::Distance(agent->GetTransform().Position(), agent->Destination()), 0.1f);
  }
}

// Agent bodies on a layer that ignores itself: they never shove each other, yet pads see them.
TEST_F(AgentTest, AgentBodiesDoNotPushEachOtherButEnterTriggerVolumes) {
  PhysicsWorld& physics = world.ActiveScene().Service<PhysicsWorld>();
  physics.SetLayerCollision(AgentLayer, AgentLayer, false);
  CallLog log;
  struct PadProbe final : Component {
    explicit PadProbe(CallLog& log_) : log(log_) {}
    void OnTriggerEnter(Collider& other) override { log.Add(other.GetGameObject().Name()); }
    CallLog& log;
  };
  GameObject& pad = world.Create("Pad");
  pad.GetTransform().SetPosition({0, 0, -5});
  auto& box = pad.AddComponent<BoxCollider>();
  box.SetSize({1, 1, 6});
  box.SetIsTrigger(true);
  pad.AddComponent<PadProbe>(log);

  std::vector<NavMeshAgent*> agents;
  for (const float z : {-6.0f, -4.0f}) {
    NavMeshAgent& agent = MakeAgent(world, z < -5 ? "Low" : "High", {-6, 0, z});
    agent.SetRadius(0.1f);  // Lets the crowd bring them close.
    GameObject& object = agent.GetGameObject();
    object.SetLayer(AgentLayer);
    object.AddComponent<Rigidbody>().SetBodyType(RigidbodyType::Kinematic);
    object.AddComponent<CircleCollider>().SetRadius(1.5f);  // Bodies overlap all the way.
    agents.push_back(&agent);
  }
  ASSERT_TRUE(agents[0]->SetDestination({6, 0, -6}));
  ASSERT_TRUE(agents[1]->SetDestination({6, 0, -4}));
  ASSERT_TRUE(world.StepUntil([&] { return agents[0]->HasArrived() && agents[1]->HasArrived(); }, 1000));
  EXPECT_NEAR(agents[0]->GetTransform().Position().z, -6.0f, 0.05f);
  EXPECT_NEAR(agents[1]->GetTransform().Position().z, -4.0f, 0.05f);
  std::vector<std::string> entered = log.Entries();
  std::sort(entered.begin(), entered.end());
  EXPECT_EQ(entered, (std::vector<std::string>{"High", "Low"}));
}

TEST_F(AgentTest, SpeedStopAndResetTakeEffectWhileWalking) {
  NavMeshAgent& agent = MakeAgent(world, "Staff", {-8, 0, 5});
  ASSERT_TRUE(agent.SetDestination({8, 0, 5}));
  world.StepSeconds(1.5f);
  EXPECT_NEAR(agent.Velocity().Magnitude(), 3.5f, 0.1f);
  agent.SetSpeed(1.0f);  // A level-up changes it mid-walk.
  world.StepSeconds(1.0f);
  EXPECT_NEAR(agent.Velocity().Magnitude(), 1.0f, 0.05f);

  agent.SetIsStopped(true);
  world.StepSeconds(1.0f);
  EXPECT_EQ(agent.Velocity(), Vector3::Zero());
  EXPECT_TRUE(agent.HasPath());
  const Vector3 held = agent.GetTransform().Position();
  world.StepSeconds(0.5f);
  EXPECT_EQ(agent.GetTransform().Position(), held);
  agent.SetIsStopped(false);
  world.StepSeconds(1.0f);
  EXPECT_GT(agent.GetTransform().Position().x, held.x + 0.5f);

  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
  world.StepSeconds(1.0f);
  EXPECT_EQ(agent.Velocity(), Vector3::Zero());
  EXPECT_TRUE(agent.HasArrived());
}

TEST_F(AgentTest, RotationIsLeftToTweensWhenTurnedOff) {
  NavMeshAgent& agent = MakeAgent(world, "Casher", {-8, 0, 5});
  agent.SetUpdateRotation(false);
  agent.GetTransform().SetRotation(Quaternion::Euler(0, 200, 0));
  const Quaternion facing = agent.GetTransform().Rotation();
  ASSERT_TRUE(agent.SetDestination({8, 0, 5}));
  world.StepSeconds(1.0f);
  EXPECT_GT(agent.GetTransform().Position().x, -6.0f);
  EXPECT_EQ(agent.GetTransform().Rotation(), facing);
}

// Stage objects are built before the stage's mesh: their agents join it when it is built.
TEST(AgentWithoutMeshTest, WaitsForTheMeshAndRefusesDestinationsMeanwhile) {
  TestWorld world;
  NavMeshAgent& agent = MakeAgent(world, "Early", {2, 0, 5});
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
  Log::SetSink({});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Early'"), std::string::npos);
  EXPECT_FALSE(agent.IsOnNavMesh());

  NavigationWorld& navigation = BuildRoom(world);
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_EQ(navigation.ActiveAgentCount(), 1);
  ASSERT_TRUE(agent.SetDestination({2, 0, 8}));
  EXPECT_TRUE(world.StepUntil([&] { return agent.HasArrived(); }, 500));
}

TEST(AgentCrowdTest, CrowdGrowsPastItsReservedRoom) {
  TestWorld world;
  NavigationWorld& navigation = BuildRoom(world);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 70; ++i) {  // More than the 64 reserved by default, 2 m apart.
    const Vector3 at{-9.0f + static_cast<float>(i % 10) * 2.0f, 0, -9.0f + static_cast<float>(i / 10) * 2.0f};
    agents.push_back(&MakeAgent(world, "Agent", at));
    agents.back()->SetRadius(0.25f);  // Room to walk between the idle ones.
  }
  ASSERT_TRUE(agents[3]->SetDestination({5, 0, 8}));
  EXPECT_EQ(navigation.ActiveAgentCount(), 70);
  world.Step();
  EXPECT_TRUE(agents[3]->HasPath() || agents[3]->PathPending());
  EXPECT_TRUE(world.StepUntil([&] { return agents[3]->HasArrived(); }, 1500));
}

}  // namespace

namespace {

// A gate across a corridor, shown and hidden after the mesh was built from the scene: the mesh
// follows once the gate has settled, not at once.
TEST(ObstacleRebuildTest, AnObstacleComingOrGoingRebuildsASceneBuiltMeshOnceSettled) {
  TestWorld world;
  NavigationWorld& navigation = world.ActiveScene().Service<NavigationWorld>();
  GameObject& gate = world.Create("Gate");
  gate.AddComponent<BoxCollider>().SetSize({1.0f, 1.0f, 4.4f});
  gate.AddComponent<NavObstacle>();
  gate.SetActive(false);
  ASSERT_TRUE(navigation.BuildFromScene({{{0, 0, 0}, {20, 4}}}).succeeded);
  const Vector3 west{-6, 0, 0}, east{6, 0, 0};
  ASSERT_TRUE(navigation.Mesh().PathLength(west, east));

  gate.SetActive(true);
  world.Step();
  EXPECT_TRUE(navigation.IsRebuildPending());
  EXPECT_TRUE(navigation.Mesh().PathLength(west, east)) << "rebuilt before the gate settled";
  world.StepSeconds(NavigationWorld::ObstacleSettleSeconds + 0.2f);
  EXPECT_FALSE(navigation.IsRebuildPending());
  EXPECT_FALSE(navigation.Mesh().PathLength(west, east)) << "the gate is not cut out";

  gate.SetActive(false);
  world.StepSeconds(NavigationWorld::ObstacleSettleSeconds + 0.2f);
  EXPECT_TRUE(navigation.Mesh().PathLength(west, east)) << "the gate's hole stayed";
}

// A stage's mesh is built a phase per frame: an agent sent off before it is there walks once it
// is; a floor that cannot be built logs one line when the build gets to it and leaves no mesh.
TEST(FramedBuildTest, AgentsSentBeforeTheMeshIsThereWalkOnceItIsBuilt) {
  TestWorld world;
  LogCapture log;
  NavigationWorld& navigation = world.ActiveScene().Service<NavigationWorld>();
  NavMeshAgent& walker = MakeAgent(world, "Walker", {-6, 0, 0});
  navigation.StartBuildFromScene({{{0, 0, 0}, {20, 4}}});
  EXPECT_TRUE(walker.SetDestination({6, 0, 0}));
  world.Step();
  EXPECT_TRUE(navigation.IsBuilding());
  EXPECT_FALSE(navigation.Mesh().IsBuilt()) << "built in one frame";
  EXPECT_FALSE(walker.HasArrived());
  ASSERT_TRUE(world.StepUntil([&] { return navigation.Mesh().IsBuilt(); }, 20));
  EXPECT_FALSE(navigation.IsBuilding());
  EXPECT_TRUE(world.StepUntil([&] { return walker.HasArrived(); }, 600));
  EXPECT_NEAR(walker.GetTransform().Position().x, 6.0f, 0.1f);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

  navigation.StartBuildFromScene({{{0, 0, 0}, {0, 4}}});
  world.Step(20);
  EXPECT_FALSE(navigation.IsBuilding());
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(navigation.Mesh().IsBuilt()) << "a failed build threw the old mesh away";
}

}  // namespace
