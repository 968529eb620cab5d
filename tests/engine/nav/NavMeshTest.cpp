/*
 * Checks how a NavMesh is built and queried. The first two tests hand geometry straight to
 * NavMesh::Build, one with a usable room and one with input it must refuse; the last lets
 * NavigationWorld collect obstacles from scene objects. Results are judged mainly through
 * SamplePosition, which shows where floor is walkable by whether a point stays put, moves or finds
 * nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "tests/engine/nav/NavFixture.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

constexpr float Radius = 0.3f;  // The default clearance the mesh keeps.

TEST(NavMeshTest, SamplesPointsOnTheFloorAwayFromObstaclesAndFloorEdges) {
  NavMesh mesh;
  const NavMeshBuildResult result = mesh.Build(RoomWithWall());
  ASSERT_TRUE(result.succeeded) << result.error;
  EXPECT_GT(result.polygonCount, 0);

  struct Case {
    const char* name;
    Vector3 point;
    Vector3 expected;
    float tolerance;
  };
  // Expected points include the clearance. From z = 0.3 the near side at 0.8 is 0.5 m away, the
  // far side at -0.8 is 1.1 m; x = 15 comes back to 9.7.
  const Case cases[] = {
      {"open floor stays", {5, 0, 5}, {5, 0, 5}, 0.05f},
      {"inside the wall moves to its nearer side", {1, 0, 0.3f}, {1, 0, 0.5f + Radius}, 0.25f},
      {"beyond the floor edge comes back in", {15, 0, 2}, {10 - Radius, 0, 2}, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Vector3> sampled = mesh.SamplePosition(c.point, 10.0f);
    ASSERT_TRUE(sampled.has_value());
    EXPECT_NEAR(sampled->x, c.expected.x, c.tolerance);
    EXPECT_NEAR(sampled->z, c.expected.z, c.tolerance);
  }
  // The nearest floor corner is over 40 m away, far outside the 5 m search.
  EXPECT_FALSE(mesh.SamplePosition({40, 0, 40}, 5.0f).has_value());

  // Around the wall, not through it: past the wall's end (4 m + the radius) and back.
  const std::optional<float> length = mesh.PathLength({0, 0, -5}, {0, 0, 5});
  ASSERT_TRUE(length.has_value());
  // Straight through would be 10 m. Touching the bare wall end gives about 12.8 m, so a shorter
  // path cuts the corner; the upper bound, about 14.1 m, leaves 0.5 m for detours.
  EXPECT_GT(*length, 2.0f * std::hypot(4.0f, 5.0f));
  EXPECT_LT(*length, 2.0f * std::hypot(4.0f + 2 * Radius, 5.0f) + 0.5f);
}

TEST(NavMeshTest, BadGeometryIsRefusedWithOneErrorLineAndAnEmptyMesh) {
  struct Case {
    const char* name;
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    const char* mentions;
  };
  NavMeshGeometry covered = RoomWithWall();
  // Half extents of 11 reach past the floor's 10 on each side, leaving nothing to walk on.
  covered.obstacles.push_back({{0, 0, 0}, {11, 11}});
  NavMeshGeometry flatFloor = RoomWithWall();
  flatFloor.floors[0].size = {20, 0};
  NavMeshGeometry brokenObstacle = RoomWithWall();
  brokenObstacle.obstacles[0].center.x = std::numeric_limits<float>::quiet_NaN();
  NavMeshGeometry farOut = RoomWithWall();
  farOut.floors[0].center = {1e30f, 0, 1e30f};  // The margin of cells vanishes in the float.
  NavMeshGeometry farApart = RoomWithWall();
  // Both floors lie within the 100000 m limit, so it is their joint extent that gets refused.
  farApart.floors.push_back({{5000, 0, 5000}, {10, 10}});
  NavMeshGeometry obstacleFarOut = RoomWithWall();
  obstacleFarOut.obstacles[0].halfExtents = {1e30f, 1};
  NavMeshBuildSettings noCells;
  noCells.cellSize = 0;
  const Case cases[] = {
      {"no floor", {}, {}, "no floor"},
      {"floor without depth", flatFloor, {}, "floor 0"},
      {"obstacle at no place", brokenObstacle, {}, "obstacle 0"},
      {"everything covered", covered, {}, "no walkable floor"},
      {"floor far out", farOut, {}, "within 100000 m"},
      {"floors too far apart for one mesh", farApart, {}, "one mesh holds at most"},
      {"obstacle beyond any floor", obstacleFarOut, {}, "obstacle 0"},
      {"zero cell size", RoomWithWall(), noCells, "cell size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
    NavMesh mesh;
    const NavMeshBuildResult result = mesh.Build(c.geometry, c.settings);
    // Detach before the assertions: the sink holds a reference to this iteration's errors, and a
    // failing ASSERT would return with it still installed.
    Log::SetSink({});
    EXPECT_FALSE(result.succeeded);
    EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 5}, 5.0f).has_value());
  }
}

// Walls and furniture of a stage carry a NavObstacle next to their collider.
TEST(NavMeshTest, SceneObstaclesAreCutOutWithTheirTurnAndScale) {
  TestWorld world;
  GameObject& counter = world.Create("Counter");
  counter.GetTransform().SetPosition({3, 0, 3});
  counter.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  counter.GetTransform().SetLocalScale({2, 1, 1});
  counter.AddComponent<BoxCollider>().SetSize({3, 1, 1});  // 6 m along local x: along world z once turned.
  counter.AddComponent<NavObstacle>();
  GameObject& pillar = world.Create("Pillar");
  pillar.GetTransform().SetPosition({-5, 0, -5});
  pillar.AddComponent<CircleCollider>().SetRadius(1.0f);
  pillar.AddComponent<NavObstacle>();
  GameObject& inactive = world.Create("Stored");
  inactive.AddComponent<BoxCollider>().SetSize({4, 1, 4});
  inactive.AddComponent<NavObstacle>();
  inactive.SetActive(false);

  NavigationWorld& navigation = world.ActiveScene().Service<NavigationWorld>();
  ASSERT_TRUE(navigation.BuildFromScene({{{0, 0, 0}, {20, 20}}}).succeeded);
  const NavMesh& mesh = navigation.Mesh();
  const auto moved = [&](Vector3 point) {
    const std::optional<Vector3> found = mesh.SamplePosition(point, 10.0f);
    EXPECT_TRUE(found.has_value());
    // A failed sample becomes a far point, so the empty optional is never read and the result
    // counts as moved.
    const Vector3 sampled = found.value_or(Vector3{1000, 0, 1000});
    EXPECT_NEAR(sampled.y, 0.0f, 1e-4f);  // On the floor, not a voxel above it.
    return std::hypot(sampled.x - point.x, sampled.z - point.z) > 0.1f;
  };
  // The counter covers x 2.5..3.5, z 0..6. Without the scale it would end at z = 4.5, and without
  // the turn at z = 3.5, so this point needs both.
  EXPECT_TRUE(moved({3, 0, 5.5f}));   // Inside the turned, scaled counter.
  // An unturned counter would reach x = 6 and cover this point.
  EXPECT_FALSE(moved({5.5f, 0, 3}));  // Beside it.
  EXPECT_TRUE(moved({-5.5f, 0, -5}));
  // The stored box is 4 x 4 m around the origin, so cutting it out would move this point.
  EXPECT_FALSE(moved({0, 0, 0}));     // Where the inactive object stands.
}

}  // namespace
