#pragma once
// A navigation mesh (Recast builds it, Detour answers queries on it), one per stage scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/nav/NavMeshGeometry.h"

namespace Engine {

struct NavMeshData;

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Replaces the mesh. A failure logs one error line and leaves the mesh empty.
  NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
  /// Replaces the mesh with one built elsewhere (empty when built is).
  void Adopt(std::unique_ptr<NavMeshData> built, const NavMeshBuildSettings& settings);
  bool IsBuilt() const;
  int32_t PolygonCount() const;
  const NavMeshBuildSettings& Settings() const { return settings; }

  /// The point of the mesh nearest to point, at most maxDistance away on the floor; nothing
  /// when the mesh has no polygon that close.
  std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance) const;
  /// Length of the shortest walk between two points of the mesh; nothing when there is none.
  std::optional<float> PathLength(Vector3 from, Vector3 to) const;
  /// The corners of that shortest walk, from the mesh point nearest to from (first) to the one
  /// nearest to to (last); nothing when there is no walk. [m]
  std::optional<std::vector<Vector3>> StraightPath(Vector3 from, Vector3 to) const;

  /// Detour's side of the mesh, for the navigation module.
  NavMeshData* Data() const { return data.get(); }

 private:
  std::unique_ptr<NavMeshData> data;
  NavMeshBuildSettings settings;
};

}  // namespace Engine
