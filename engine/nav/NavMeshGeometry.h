#pragma once
// What a navigation mesh is built from: walkable floor rectangles with obstacle footprints cut
// out of them, and the build settings. All values are world metres.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

/// A walkable, axis-aligned floor rectangle.
struct NavFloor {
  Vector3 center;  ///< Middle of the rectangle; y is the floor height. [m]
  Vector2 size;    ///< Width along x and depth along z. [m, > 0]
};

/// The footprint of an obstacle, cut out of the floor (plus the agent radius around it).
struct NavObstacleArea {
  Vector3 center;            ///< y is ignored: an obstacle blocks at any height. [m]
  Vector2 halfExtents;       ///< Box half width (x) and half depth (z) before the turn. [m]
  float yawDegrees = 0.0f;   ///< Turn about up (clockwise seen from above).
  float radius = 0.0f;       ///< Above 0: a circle of this radius instead of the box. [m]
};

struct NavMeshGeometry {
  std::vector<NavFloor> floors;
  std::vector<NavObstacleArea> obstacles;
};

struct NavMeshBuildSettings {
  float cellSize = 0.2f;            ///< Voxel size on the floor. [m, > 0]
  float cellHeight = 0.1f;          ///< Voxel height. [m, > 0]
  float agentRadius = 0.3f;         ///< Clearance kept from obstacles and floor edges. [m, >= 0]
  float agentHeight = 1.8f;         ///< [m, > 0]
  float agentMaxClimb = 0.3f;       ///< Step height an agent walks up. [m, >= 0]
  float edgeMaxLength = 12.0f;      ///< Longest polygon edge along the outline. [m]
  float edgeMaxError = 1.3f;        ///< Outline simplification, in cells.
  int32_t regionMinSize = 4;        ///< Smaller islands are dropped. [cells per side]
  int32_t regionMergeSize = 20;     ///< Smaller regions merge into neighbours. [cells per side]
};

/// Why a build would refuse geometry before it starts: settings that are not positive, floors or
/// obstacles that are not finite or lie too far out, floors spanning more cells than one mesh
/// holds. Empty when the build would go ahead. Content checks call it to refuse such a stage.
std::string NavMeshGeometryProblem(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});

/// The outcome of a build; on failure the mesh is left empty.
struct [[nodiscard]] NavMeshBuildResult {
  bool succeeded = false;
  int32_t polygonCount = 0;
  std::string error;  ///< Empty on success.
};

}  // namespace Engine
