/*
 * Follows a planned path corner by corner on the floor plane; height plays no part in any
 * distance. Plan fills the points, DirectionFrom moves next forward along them, and Remaining
 * measures from next, so it relies on DirectionFrom being called as the walker moves.
 */
#include "game/sim/WalkRoute.h"

#include <cmath>

#include "engine/nav/NavMesh.h"

namespace Tavrin::Sim {

float FloorDistance(Engine::Vector3 a, Engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool WalkRoute::Plan(const Engine::NavMesh& mesh, Engine::Vector3 from, Engine::Vector3 goal) {
  points.clear();
  next = 0;
  spot = goal;
  planned = false;
  const auto corners = mesh.StraightPath(from, goal);
  if (!corners) return false;
  points = *corners;
  // The goal goes last, so a planned route has at least one point and points[next] stays valid
  // even if the mesh returns no corners.
  points.push_back(goal);
  planned = true;
  return true;
}

Engine::Vector3 WalkRoute::DirectionFrom(Engine::Vector3 position) {
  if (!planned || Reached(position)) return Engine::Vector3::Zero();
  while (next + 1 < points.size() && FloorDistance(position, points[next]) <= CornerReach) ++next;
  const Engine::Vector3 target = points[next];
  return Engine::Vector3{target.x - position.x, 0.0f, target.z - position.z}.Normalized();
}

bool WalkRoute::Reached(Engine::Vector3 position) const { return FloorDistance(position, spot) <= SpotReach; }

float WalkRoute::Remaining(Engine::Vector3 position) const {
  if (!planned) return 0.0f;
  float length = 0.0f;
  Engine::Vector3 previous = position;
  for (size_t i = next; i < points.size(); ++i) {
    length += FloorDistance(previous, points[i]);
    previous = points[i];
  }
  return length;
}

}  // namespace Tavrin::Sim
