#pragma once
// Internal to engine/nav: the Detour mesh and query behind a NavMesh, and the queries the
// navigation module shares.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

/// Polygon flag Recast leaves at 0: every walkable polygon carries it, and queries ask for it.
inline constexpr unsigned short WalkablePolygonFlag = 1;
/// Most polygons on one path and corners of one straight path.
inline constexpr int32_t MaxPathPolygons = 256;

struct NavMeshData {
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  /// The polygon and point nearest to point, searching ever wider boxes up to maxDistance on
  /// the floor. False when none is that close.
  bool FindNearest(Vector3 point, float maxDistance, dtPolyRef& polygon, Vector3& nearest) const;
  /// Length of the straight walk from from to to through the polygons of a corridor. [m]
  float StraightPathLength(const float* from, const float* to, const dtPolyRef* path, int32_t count) const;
  /// The corners of that straight walk, to included. [m]
  std::vector<Vector3> StraightPathCorners(const float* from, const float* to, const dtPolyRef* path,
                                           int32_t count) const;

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  int32_t polygonCount = 0;

 private:
  /// Fills cornerScratch with the straight walk's corners; their count.
  int32_t FindCorners(const float* from, const float* to, const dtPolyRef* path, int32_t count) const;

  mutable std::vector<float> cornerScratch;  ///< MaxPathPolygons + 1 corners (x, y, z).
};

}  // namespace Engine
