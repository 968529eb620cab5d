#pragma once
// Internal to engine/nav: the Recast pipeline from floors and obstacle footprints to a Detour mesh.
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace Engine {

/// Fills data (which must be empty) with a single-tile mesh. On failure data stays empty.
NavMeshBuildResult BuildNavMeshData(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                    NavMeshData& data);

}  // namespace Engine
