#include "engine/nav/NavMesh.h"

#include <vector>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"

namespace Engine {

namespace {
constexpr float PathEndReach = 1.0f;  ///< How far off the mesh a path query's ends may be. [m]
}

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
  dtPolyRef start = 0;
  dtPolyRef end = 0;
  Vector3 startPoint;
  Vector3 endPoint;
  if (!data->FindNearest(from, PathEndReach, start, startPoint) ||
      !data->FindNearest(to, PathEndReach, end, endPoint)) {
    return std::nullopt;
  }
  const float a[3] = {startPoint.x, startPoint.y, startPoint.z};
  const float b[3] = {endPoint.x, endPoint.y, endPoint.z};
  std::vector<dtPolyRef> path(MaxPathPolygons);
  int count = 0;
  const dtStatus status = data->query->findPath(start, end, a, b, &data->filter, path.data(), &count, MaxPathPolygons);
  if (dtStatusFailed(status) || count == 0 || path[static_cast<size_t>(count) - 1] != end) return std::nullopt;
  return data->StraightPathLength(a, b, path.data(), count);
}

}  // namespace Engine
