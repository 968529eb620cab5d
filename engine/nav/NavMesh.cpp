#include "engine/nav/NavMesh.h"

#include <vector>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"

namespace Engine {

namespace {

constexpr float PathEndReach = 1.0f;  ///< How far off the mesh a path query's ends may be. [m]

/// The polygons of a shortest walk and its two ends on the mesh.
struct Corridor {
  float from[3];
  float to[3];
  std::vector<dtPolyRef> polygons;
  int32_t Count() const { return static_cast<int32_t>(polygons.size()); }
};

/// The corridor from the mesh point nearest to from to the one nearest to to; false when either
/// end is off the mesh or the corridor does not reach.
bool FindCorridor(const NavMeshData& data, Vector3 from, Vector3 to, Corridor& corridor) {
  dtPolyRef start = 0;
  dtPolyRef end = 0;
  Vector3 startPoint;
  Vector3 endPoint;
  if (!data.FindNearest(from, PathEndReach, start, startPoint) || !data.FindNearest(to, PathEndReach, end, endPoint)) {
    return false;
  }
  const auto copy = [](Vector3 point, float(&into)[3]) {
    into[0] = point.x;
    into[1] = point.y;
    into[2] = point.z;
  };
  copy(startPoint, corridor.from);
  copy(endPoint, corridor.to);
  corridor.polygons.resize(MaxPathPolygons);
  int count = 0;
  const dtStatus status = data.query->findPath(start, end, corridor.from, corridor.to, &data.filter,
                                               corridor.polygons.data(), &count, MaxPathPolygons);
  if (dtStatusFailed(status) || count == 0 || corridor.polygons[static_cast<size_t>(count) - 1] != end) return false;
  corridor.polygons.resize(static_cast<size_t>(count));
  return true;
}

}  // namespace

NavMesh::NavMesh() : data(std::make_unique<NavMeshData>()) {}

NavMesh::~NavMesh() = default;

NavMeshBuildResult NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& buildSettings) {
  NavMeshBuild build(geometry, buildSettings);
  const NavMeshBuildResult result = build.RunToEnd();
  Adopt(build.TakeData(), buildSettings);
  return result;
}

void NavMesh::Adopt(std::unique_ptr<NavMeshData> built, const NavMeshBuildSettings& buildSettings) {
  data = built ? std::move(built) : std::make_unique<NavMeshData>();
  settings = buildSettings;
}

bool NavMesh::IsBuilt() const { return data->mesh != nullptr; }

int32_t NavMesh::PolygonCount() const { return data->polygonCount; }

std::optional<Vector3> NavMesh::SamplePosition(Vector3 point, float maxDistance) const {
  dtPolyRef polygon = 0;
  Vector3 nearest;
  if (!data->FindNearest(point, maxDistance, polygon, nearest)) return std::nullopt;
  return nearest;
}

std::optional<float> NavMesh::PathLength(Vector3 from, Vector3 to) const {
  Corridor corridor;
  if (!FindCorridor(*data, from, to, corridor)) return std::nullopt;
  return data->StraightPathLength(corridor.from, corridor.to, corridor.polygons.data(), corridor.Count());
}

std::optional<std::vector<Vector3>> NavMesh::StraightPath(Vector3 from, Vector3 to) const {
  Corridor corridor;
  if (!FindCorridor(*data, from, to, corridor)) return std::nullopt;
  return data->StraightPathCorners(corridor.from, corridor.to, corridor.polygons.data(), corridor.Count());
}

}  // namespace Engine
