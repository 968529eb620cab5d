/*
 * Sets up the common scene for navigation tests: BuildRoom bakes RoomWithWall into the scene's
 * NavigationWorld and MakeAgent places agents in that world. InsideWall repeats the wall's bounds,
 * so change both together.
 */
#pragma once
// A 20 x 20 m room with a wall across its middle (x -4..4, z -0.5..0.5), and agents made in code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {

inline NavMeshGeometry RoomWithWall() {
  NavMeshGeometry geometry;
  // A floor takes its full size, an obstacle its half extents: the floor spans -10..10, the wall
  // is 8 m by 1 m.
  geometry.floors.push_back({{0, 0, 0}, {20, 20}});
  geometry.obstacles.push_back({{0, 0, 0}, {4.0f, 0.5f}});
  return geometry;
}

inline bool InsideWall(Vector3 point) { return std::fabs(point.x) < 4.0f && std::fabs(point.z) < 0.5f; }

inline NavigationWorld& BuildRoom(TestWorld& world) {
  NavigationWorld& navigation = world.ActiveScene().Service<NavigationWorld>();
  const NavMeshBuildResult result = navigation.Build(RoomWithWall());
  EXPECT_TRUE(result.succeeded) << result.error;
  return navigation;
}

inline NavMeshAgent& MakeAgent(TestWorld& world, const std::string& name, Vector3 position) {
  GameObject& object = world.Create(name);
  object.GetTransform().SetPosition(position);
  return object.AddComponent<NavMeshAgent>();
}

}  // namespace Engine::Testing
