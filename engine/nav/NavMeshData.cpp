/*
 * Answers floor queries on a Detour mesh: which polygon lies nearest a point, and how a straight
 * walk through a corridor of polygons runs. StraightPathLength and StraightPathCorners both go
 * through FindCorners, which fills one shared scratch buffer. Since these const calls overwrite
 * it, they must not run at the same time on one object. The mesh and query are set from outside
 * but freed here.
 */
#include "engine/nav/NavMeshData.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float FirstSearchReach = 0.5f;  ///< [m]
constexpr float SearchHalfHeight = 4.0f;  ///< [m]

float FloorDistance(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }
}  // namespace

NavMeshData::NavMeshData() {
  filter.setIncludeFlags(WalkablePolygonFlag);
  filter.setExcludeFlags(0);
  cornerScratch.resize((MaxPathPolygons + 1) * 3);
}

NavMeshData::~NavMeshData() {
  // The query refers to the mesh, so it goes first.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

bool NavMeshData::FindNearest(Vector3 point, float maxDistance, dtPolyRef& polygon, Vector3& nearest) const {
  // Written as a negation so that NaN is refused too; the loop below could run forever on it.
  if (!query || !(maxDistance > 0.0f)) return false;
  const float center[3] = {point.x, point.y, point.z};
  // A box search may find a corner point while a nearer one lies just outside the box: a hit
  // counts once it is within the box's half size, otherwise the box grows.
  for (float reach = std::min(FirstSearchReach, maxDistance);; reach = std::min(reach * 4.0f, maxDistance)) {
    const float extents[3] = {reach, SearchHalfHeight, reach};
    dtPolyRef found = 0;
    float closest[3];
    if (dtStatusSucceed(query->findNearestPoly(center, extents, &filter, &found, closest)) && found) {
      const float distance = FloorDistance(center, closest);
      if (distance <= reach || reach >= maxDistance) {
        // In the last box a hit may sit in a corner, up to about 1.41 times maxDistance away.
        if (distance > maxDistance) return false;
        polygon = found;
        nearest = {closest[0], closest[1], closest[2]};
        return true;
      }
    }
    if (reach >= maxDistance) return false;
  }
}

float NavMeshData::StraightPathLength(const float* from, const float* to, const dtPolyRef* path, int32_t count) const {
  if (count <= 0) return FloorDistance(from, to);
  // Read from the scratch corners: an arrival test asks this every frame, so it builds no list.
  const int32_t corners = FindCorners(from, to, path, count);
  float length = 0.0f;
  // The first corner is from itself, moved onto the corridor's first polygon if need be, so it
  // adds nothing when from already lies there.
  const float* previous = from;
  for (int32_t i = 0; i < corners; ++i) {
    const float* corner = &cornerScratch[static_cast<size_t>(i) * 3];
    length += FloorDistance(previous, corner);
    previous = corner;
  }
  return length;
}

int32_t NavMeshData::FindCorners(const float* from, const float* to, const dtPolyRef* path, int32_t count) const {
  int corners = 0;
  query->findStraightPath(from, to, path, count, cornerScratch.data(), nullptr, nullptr, &corners, MaxPathPolygons + 1,
                          0);
  return corners;
}

std::vector<Vector3> NavMeshData::StraightPathCorners(const float* from, const float* to, const dtPolyRef* path,
                                                      int32_t count) const {
  if (count <= 0) return {{to[0], to[1], to[2]}};
  const int32_t corners = FindCorners(from, to, path, count);
  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(corners));
  for (int i = 0; i < corners; ++i) {
    const float* corner = &cornerScratch[static_cast<size_t>(i) * 3];
    points.push_back({corner[0], corner[1], corner[2]});
  }
  return points;
}

}  // namespace Engine
