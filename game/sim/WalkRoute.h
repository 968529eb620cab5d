#pragma once
// A walk across the store along the navigation mesh: the corners of the shortest route, then the
// spot itself (a pad may lie just off the mesh, inside the margin kept around furniture). The
// walker asks, every frame, which way to go from where it stands.
#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {
class NavMesh;
}

namespace Tavrin::Sim {

class WalkRoute {
 public:
  /// A corner counts as passed this close. [m]
  static constexpr float CornerReach = 0.3f;
  /// The spot counts as reached this close. [m]
  static constexpr float SpotReach = 0.2f;

  /// Plans the walk from from to spot; false (and no route) when the mesh has no walk there.
  bool Plan(const Engine::NavMesh& mesh, Engine::Vector3 from, Engine::Vector3 spot);
  /// The way to walk from position (x and z, unit length), passing corners already reached;
  /// zero once the spot is reached.
  Engine::Vector3 DirectionFrom(Engine::Vector3 position);
  bool Reached(Engine::Vector3 position) const;
  /// Length of the walk still ahead from position. [m]
  float Remaining(Engine::Vector3 position) const;
  Engine::Vector3 Spot() const { return spot; }
  bool IsPlanned() const { return planned; }

 private:
  std::vector<Engine::Vector3> points;  ///< Corners, the spot last.
  size_t next = 0;
  Engine::Vector3 spot;
  bool planned = false;
};

/// Distance on the floor (x and z). [m]
float FloorDistance(Engine::Vector3 a, Engine::Vector3 b);

}  // namespace Tavrin::Sim
