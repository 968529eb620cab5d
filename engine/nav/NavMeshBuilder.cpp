/*
 * Builds a single-tile Detour navigation mesh from floor rectangles and obstacle outlines, using
 * Recast. The work is split into phases that Step runs one at a time, so a caller can spread a
 * build out or finish it at once with RunToEnd. Floors become voxels, obstacles and the agent
 * radius are cut away, and what remains is grouped into regions, outlined, split into polygons and
 * handed to Detour. The phases pass their results on through State, which is freed when the build
 * ends, whether it worked or not. After that only the result and, on success, the mesh data
 * remain, and TakeData gives the latter away.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {

// Size of the query's search node pool. A search that runs out of nodes yields a partial path,
// which FindCorridor rejects because it does not end at the wanted polygon.
constexpr int32_t MaxQueryNodes = 2048;
constexpr int32_t CircleSides = 16;
/// One tile stores its vertices as 16-bit cell coordinates.
constexpr int32_t MaxCellsPerSide = 65000;

/// Keeps the first error Recast reports, for the one line we log.
class BuildContext final : public rcContext {
 public:
  // Passing false turns off both logging and timers in the base class; logging is then switched
  // back on, since doLog is not called without it.
  BuildContext() : rcContext(false) { enableLog(true); }
  const std::string& FirstError() const { return firstError; }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    // Later errors are dropped, so the message that is kept names the first thing that went wrong.
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(message, static_cast<size_t>(length));
  }

 private:
  std::string firstError;
};

// Deleter that carries Recast's matching free function as a template argument. It lets unique_ptr
// release these objects on every exit path, including early returns after a failed phase.
template <typename T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* pointer) const { Free(pointer); }
};
using HeightfieldPointer = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactPointer =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPointer = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolygonsPointer = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPointer = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

NavMeshBuildResult Fail(std::string error) {
  // Logged before error is moved into the result, as the string is no longer usable afterwards.
  Log::Error("Navigation mesh not built: {0}", error);
  NavMeshBuildResult result;
  result.error = std::move(error);
  return result;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Every coordinate a mesh is built from stays within this of 0: beyond it a float no longer
/// tells cells apart, and Recast's cell arithmetic overflows. [m]
constexpr float MaxCoordinate = 100000.0f;
/// Cells of one mesh: building takes some tens of bytes a cell.
constexpr double MaxCells = 4'000'000.0;

bool Near(Vector3 v) {
  return Finite(v) && std::abs(v.x) <= MaxCoordinate && std::abs(v.y) <= MaxCoordinate &&
         std::abs(v.z) <= MaxCoordinate;
}
// Negative lengths pass, so callers that need a positive value test for that separately.
bool Near(float length) { return std::isfinite(length) && std::abs(length) <= MaxCoordinate; }

/// The box the mesh is built in: the floors with a margin of cells around them and head room.
struct GridBounds {
  float min[3];
  float max[3];
};

GridBounds FloorBounds(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  // Starts inside out so that the first floor sets every bound. With no floors it would stay that
  // way, so callers make sure there is at least one.
  GridBounds bounds{{infinity, infinity, infinity}, {-infinity, -infinity, -infinity}};
  for (const NavFloor& floor : geometry.floors) {
    // Floors are flat and horizontal: size.x runs along x, size.y runs along z, and the height
    // comes from center.y alone.
    bounds.min[0] = std::min(bounds.min[0], floor.center.x - floor.size.x * 0.5f);
    bounds.min[1] = std::min(bounds.min[1], floor.center.y);
    bounds.min[2] = std::min(bounds.min[2], floor.center.z - floor.size.y * 0.5f);
    bounds.max[0] = std::max(bounds.max[0], floor.center.x + floor.size.x * 0.5f);
    bounds.max[1] = std::max(bounds.max[1], floor.center.y);
    bounds.max[2] = std::max(bounds.max[2], floor.center.z + floor.size.y * 0.5f);
  }
  // Two cells of margin on each side: a floor 10 m wide centred on 0 with cells of 0.2 m spans
  // -5.4 to 5.4, which is 54 cells.
  for (const int axis : {0, 2}) {
    bounds.min[axis] -= 2.0f * s.cellSize;
    bounds.max[axis] += 2.0f * s.cellSize;
  }
  // Whole cells below the lowest floor keep its height on a voxel boundary. Rasterise lowers the
  // floor by half a cell, so it lies 1.5 cells above the bottom and fills the voxel whose top, at
  // 2 cells, is the floor height.
  bounds.min[1] -= 2.0f * s.cellHeight;
  bounds.max[1] += s.agentHeight + 2.0f * s.cellHeight;
  return bounds;
}

}  // namespace

// Returns an empty string when a mesh can be built, otherwise the first problem found. The order
// of the checks counts: cell sizes are known to be positive before anything is divided by them,
// and floors are known to exist before their bounds are taken.
std::string NavMeshGeometryProblem(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  const float lengths[] = {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb};
  // Written as !(v > 0) rather than v <= 0 so that NaN is refused as well.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f) ||
      !(s.agentMaxClimb >= 0.0f) ||
      !std::all_of(std::begin(lengths), std::end(lengths), [](float v) { return Near(v); })) {
    return fmt::format(
        "settings need a positive cell size ({0}), cell height ({1}) and agent height ({2}), and a "
        "radius ({3}) and climb ({4}) of at least 0",
        s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb);
  }
  if (geometry.floors.empty()) return "no floor rectangle was given";
  for (size_t i = 0; i < geometry.floors.size(); ++i) {
    const NavFloor& floor = geometry.floors[i];
    if (!Near(floor.center) || !(floor.size.x > 0.0f) || !(floor.size.y > 0.0f) || !Near(floor.size.x) ||
        !Near(floor.size.y)) {
      return fmt::format(
          "floor {0} at ({1}, {2}, {3}) has size {4} x {5}; both must be positive, and every "
          "coordinate within {6} m of 0",
          i, floor.center.x, floor.center.y, floor.center.z, floor.size.x, floor.size.y, MaxCoordinate);
    }
  }
  for (size_t i = 0; i < geometry.obstacles.size(); ++i) {
    const NavObstacleArea& obstacle = geometry.obstacles[i];
    // Either shape is enough. When both are given the radius wins, because Footprint tests it
    // first.
    const bool round = obstacle.radius > 0.0f;
    const bool box = obstacle.halfExtents.x > 0.0f && obstacle.halfExtents.y > 0.0f;
    if (!Near(obstacle.center) || !std::isfinite(obstacle.yawDegrees) || !Near(obstacle.radius) ||
        !Near(obstacle.halfExtents.x) || !Near(obstacle.halfExtents.y) || (!round && !box)) {
      return fmt::format(
          "obstacle {0} at ({1}, {2}, {3}) needs a positive radius or positive half extents, and every "
          "coordinate within {4} m of 0",
          i, obstacle.center.x, obstacle.center.y, obstacle.center.z, MaxCoordinate);
    }
  }
  // The grid size as rcCalcGridSize works it out, in doubles so that nothing overflows.
  const GridBounds bounds = FloorBounds(geometry, s);
  // Dividing by the cell size and adding 0.5 rounds to the nearest whole cell.
  const double width = std::floor((static_cast<double>(bounds.max[0]) - bounds.min[0]) / s.cellSize + 0.5);
  const double depth = std::floor((static_cast<double>(bounds.max[2]) - bounds.min[2]) / s.cellSize + 0.5);
  // The margin counts too: a 400 m square floor with 0.2 m cells is 400.8 / 0.2 = 2004 cells a
  // side, or 4,016,016 in all, and is refused, while 300 m gives 1504 a side and passes.
  if (width > MaxCellsPerSide || depth > MaxCellsPerSide || width * depth > MaxCells) {
    return fmt::format("the floors span {0} x {1} cells of {2} m; one mesh holds at most {3} cells, and {4} a side",
                       width, depth, s.cellSize, MaxCells, MaxCellsPerSide);
  }
  return {};
}

namespace {

/// The obstacle's outline on the floor as (x, y, z) corners.
std::vector<float> Footprint(const NavObstacleArea& obstacle, float height) {
  std::vector<float> corners;
  const auto add = [&](float x, float z) {
    corners.push_back(x);
    corners.push_back(height);
    corners.push_back(z);
  };
  if (obstacle.radius > 0.0f) {
    // Corners on the circle itself would leave slivers of it outside the polygon. For radius 1 the
    // corners lie at about 1.02, so the middle of each side just touches the circle.
    const float outer = obstacle.radius / std::cos(Mathf::Pi / CircleSides);  // Circumscribed: covers the circle.
    for (int32_t i = 0; i < CircleSides; ++i) {
      const float angle = 2.0f * Mathf::Pi * static_cast<float>(i) / CircleSides;
      add(obstacle.center.x + outer * std::cos(angle), obstacle.center.z + outer * std::sin(angle));
    }
    return corners;
  }
  // Local (x, z) turned clockwise seen from above, as Quaternion::Euler(0, yaw, 0) turns it.
  const float yaw = obstacle.yawDegrees * Mathf::Deg2Rad;
  const float c = std::cos(yaw);
  const float s = std::sin(yaw);
  const float hx = obstacle.halfExtents.x;
  const float hz = obstacle.halfExtents.y;
  // The corners go round the outline in order, since the area marking expects a convex polygon and
  // not a crossed one.
  for (const auto& [lx, lz] : {std::pair{-hx, -hz}, std::pair{hx, -hz}, std::pair{hx, hz}, std::pair{-hx, hz}}) {
    // At a yaw of 90 degrees c is 0 and s is 1, so the local corner (2, 1) lands at (1, -2) from
    // the centre: a box with half extents 2 x 1 then covers 1 x 2.
    add(obstacle.center.x + lx * c + lz * s, obstacle.center.z - lx * s + lz * c);
  }
  return corners;
}

}  // namespace

/// The Recast objects a build passes from one phase to the next.
struct NavMeshBuild::State {
  // The build keeps its own geometry and settings, because the steps may run long after the
  // constructor returned.
  NavMeshGeometry geometry;
  NavMeshBuildSettings settings;
  // Filled in by Rasterise and read by each later phase; most lengths in it are counted in cells,
  // not metres.
  rcConfig config{};
  BuildContext context;
  // Needed only until the compact height field has been built from it.
  HeightfieldPointer solid;
  // Lives until the last phase, as the detail mesh takes its heights from it.
  CompactPointer compact;
  ContoursPointer contours;
  PolygonsPointer polygons;
  DetailPointer detail;
};

// Only stores the input. Bad geometry is reported by the first Step, not here.
NavMeshBuild::NavMeshBuild(NavMeshGeometry geometry, const NavMeshBuildSettings& settings)
    : state(std::make_unique<State>()) {
  state->geometry = std::move(geometry);
  state->settings = settings;
}

// Defined here because the unique_ptr to State needs the complete type to destroy it.
NavMeshBuild::~NavMeshBuild() = default;

// Runs one phase and returns true while more remain. False means the build has ended, well or
// badly, and the result tells which.
bool NavMeshBuild::Step() {
  if (Done()) return false;
  bool ok = false;
  // The counter moves on before the phase runs, so after the last one it already equals
  // PhaseCount. A phase added before Finish needs its own case and a matching PhaseCount.
  switch (phase++) {
    case 0:
      ok = Rasterise();
      break;
    case 1:
      ok = Compact();
      break;
    case 2:
      // Shrinks the walkable area by the agent radius, so that the mesh describes where an agent's
      // centre may be. It has to follow the obstacle cuts and precede the regions.
      ok = rcErodeWalkableArea(&state->context, state->config.walkableRadius, *state->compact) ||
           Failed("eroding by the agent radius");
      break;
    case 3:
      // The region builder grows its regions from this distance field, so the two phases cannot be
      // swapped.
      ok = rcBuildDistanceField(&state->context, *state->compact) || Failed("the distance field");
      break;
    case 4:
      // The border size is 0 because the mesh is one tile with no neighbours to overlap.
      ok = rcBuildRegions(&state->context, *state->compact, 0, state->config.minRegionArea,
                          state->config.mergeRegionArea) ||
           Failed("the regions");
      break;
    case 5:
      ok = Outline();
      break;
    default:
      ok = Finish();
      break;
  }
  if (!ok || phase == PhaseCount) {
    // A failure jumps to the end as well, so no later phase runs on half-built objects.
    phase = PhaseCount;
    state.reset();  // The Recast objects are done with: only the result is kept.
    return false;
  }
  return true;
}

// Also finishes a build that was partly stepped, and merely returns the result of one that has
// ended.
NavMeshBuildResult NavMeshBuild::RunToEnd() {
  while (Step()) {
  }
  return result;
}

// Hands over ownership, so a second call returns null. It is also null after a failure or before
// the last phase has run.
std::unique_ptr<NavMeshData> NavMeshBuild::TakeData() { return std::move(data); }

// Always returns false, so a phase can write "return Failed(...)" or "call || Failed(...)" and
// both log and stop the build.
bool NavMeshBuild::Failed(std::string error) {
  result = Fail(std::move(error));
  data.reset();
  return false;
}

bool NavMeshBuild::FailedAt(const char* stage) {
  // Refers to a string inside state, which is still alive here because Step resets it only after
  // the phase returns.
  const std::string& detail = state->context.FirstError();
  return Failed(detail.empty() ? fmt::format("Recast failed at {0}", stage)
                               : fmt::format("Recast failed at {0}: {1}", stage, detail));
}

bool NavMeshBuild::Rasterise() {
  const NavMeshGeometry& geometry = state->geometry;
  const NavMeshBuildSettings& s = state->settings;
  // Checked before the grid is sized or allocated, since the integer conversions below rely on
  // these limits.
  if (std::string problem = NavMeshGeometryProblem(geometry, s); !problem.empty()) return Failed(std::move(problem));

  const GridBounds bounds = FloorBounds(geometry, s);
  std::vector<float> vertices;
  std::vector<int> triangles;
  for (const NavFloor& floor : geometry.floors) {
    const float x0 = floor.center.x - floor.size.x * 0.5f;
    const float x1 = floor.center.x + floor.size.x * 0.5f;
    const float z0 = floor.center.z - floor.size.y * 0.5f;
    const float z1 = floor.center.z + floor.size.y * 0.5f;
    // Index of this floor's first vertex, with three floats to a vertex: the second floor starts
    // at 4.
    const int first = static_cast<int>(vertices.size() / 3);
    // Half a cell down: the voxel's top, where the mesh lies, then lands on the floor height.
    const float y = floor.center.y - 0.5f * s.cellHeight;
    for (const auto& [x, z] : {std::pair{x0, z0}, std::pair{x1, z0}, std::pair{x1, z1}, std::pair{x0, z1}}) {
      vertices.insert(vertices.end(), {x, y, z});
    }
    // Two triangles per rectangle, wound so that their normals point up the y axis.
    triangles.insert(triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  }

  rcConfig& config = state->config;
  config.cs = s.cellSize;
  config.ch = s.cellHeight;
  config.walkableSlopeAngle = 45.0f;
  // Metres become whole cells, each rounded to the strict side: height and radius up, climb down.
  // A radius of 0.5 m with 0.2 m cells takes 3 cells, while a climb of 0.5 m with 0.2 m cell
  // height allows only 2.
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  config.maxSimplificationError = s.edgeMaxError;
  // The settings give a side length in cells and Recast wants an area, so a size of 8 becomes 64
  // cells.
  config.minRegionArea = s.regionMinSize * s.regionMinSize;
  config.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config.detailSampleDist = 6.0f * s.cellSize;  // 0 (no sampling) crashes rcBuildPolyMeshDetail here.
  config.detailSampleMaxError = s.cellHeight;
  rcVcopy(config.bmin, bounds.min);
  rcVcopy(config.bmax, bounds.max);
  // Fills in the grid's width and height, which the height field is allocated with just below.
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  BuildContext& context = state->context;
  state->solid.reset(rcAllocHeightfield());
  if (!state->solid || !rcCreateHeightfield(&context, *state->solid, config.width, config.height, config.bmin,
                                            config.bmax, config.cs, config.ch)) {
    return FailedAt("the height field");
  }
  const int triangleCount = static_cast<int>(triangles.size() / 3);
  // The floors are level, so every triangle is marked walkable outright and no slope test is run.
  const std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&context, vertices.data(), static_cast<int>(vertices.size() / 3), triangles.data(),
                            areas.data(), triangleCount, *state->solid, config.walkableClimb)) {
    return FailedAt("rasterising the floors");
  }
  // No ledge filter: it would also cut a cell off every floor outline, on top of the erosion.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *state->solid);
  // Clears floor with too little head room: with two floors stacked 1 m apart and an agent 2 m
  // tall, the lower one is lost where they overlap.
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *state->solid);
  return true;
}

bool NavMeshBuild::Compact() {
  const rcConfig& config = state->config;
  state->compact.reset(rcAllocCompactHeightfield());
  if (!state->compact || !rcBuildCompactHeightfield(&state->context, config.walkableHeight, config.walkableClimb,
                                                    *state->solid, *state->compact)) {
    return FailedAt("the compact height field");
  }
  // The compact form replaces the voxels, so their memory is returned before the remaining phases.
  state->solid.reset();
  // Obstacles are cut out before the erosion, so agents keep their radius away from them too.
  for (const NavObstacleArea& obstacle : state->geometry.obstacles) {
    // The cut spans the whole height of the grid, so an obstacle goes through every floor above or
    // below it and its own center.y has no effect.
    const std::vector<float> corners = Footprint(obstacle, config.bmin[1]);
    rcMarkConvexPolyArea(&state->context, corners.data(), static_cast<int>(corners.size() / 3), config.bmin[1],
                         config.bmax[1], RC_NULL_AREA, *state->compact);
  }
  return true;
}

// Traces the region borders into simplified contours, then splits those into convex polygons of at
// most maxVertsPerPoly corners.
bool NavMeshBuild::Outline() {
  const rcConfig& config = state->config;
  state->contours.reset(rcAllocContourSet());
  if (!state->contours || !rcBuildContours(&state->context, *state->compact, config.maxSimplificationError,
                                           config.maxEdgeLen, *state->contours)) {
    return FailedAt("the contours");
  }
  state->polygons.reset(rcAllocPolyMesh());
  if (!state->polygons ||
      !rcBuildPolyMesh(&state->context, *state->contours, config.maxVertsPerPoly, *state->polygons)) {
    return FailedAt("the polygons");
  }
  return true;
}

bool NavMeshBuild::Finish() {
  const rcConfig& config = state->config;
  const NavMeshBuildSettings& s = state->settings;
  rcPolyMesh& polygons = *state->polygons;
  state->detail.reset(rcAllocPolyMeshDetail());
  if (!state->detail || !rcBuildPolyMeshDetail(&state->context, polygons, *state->compact, config.detailSampleDist,
                                               config.detailSampleMaxError, *state->detail)) {
    return FailedAt("the detail mesh");
  }
  const rcPolyMeshDetail& detail = *state->detail;
  // Too many obstacles or a wide agent can leave nothing, which gets its own message before Detour
  // is asked to build an empty mesh.
  if (polygons.npolys == 0) return Failed("no walkable floor is left once obstacles and the agent radius are cut out");
  for (int i = 0; i < polygons.npolys; ++i) {
    // Recast leaves the flags for the caller to fill in, and a Detour query filter passes over
    // polygons whose flags are 0.
    polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? WalkablePolygonFlag : 0;
  }

  dtNavMeshCreateParams parameters{};
  parameters.verts = polygons.verts;
  parameters.vertCount = polygons.nverts;
  parameters.polys = polygons.polys;
  parameters.polyAreas = polygons.areas;
  parameters.polyFlags = polygons.flags;
  parameters.polyCount = polygons.npolys;
  parameters.nvp = polygons.nvp;
  parameters.detailMeshes = detail.meshes;
  parameters.detailVerts = detail.verts;
  parameters.detailVertsCount = detail.nverts;
  parameters.detailTris = detail.tris;
  parameters.detailTriCount = detail.ntris;
  // Detour takes the agent's dimensions in metres, so they come from the settings and not from the
  // cell counts in config.
  parameters.walkableHeight = s.agentHeight;
  parameters.walkableRadius = s.agentRadius;
  parameters.walkableClimb = s.agentMaxClimb;
  rcVcopy(parameters.bmin, polygons.bmin);
  rcVcopy(parameters.bmax, polygons.bmax);
  parameters.cs = config.cs;
  parameters.ch = config.ch;
  // The bounding volume tree lets Detour find polygons near a point without testing them all.
  parameters.buildBvTree = true;
  unsigned char* tile = nullptr;
  int tileSize = 0;
  // On success Detour allocates tile and leaves it to us to pass on or free.
  if (!dtCreateNavMeshData(&parameters, &tile, &tileSize)) {
    return Failed(
        fmt::format("Detour refused the mesh data ({0} polygons, {1} vertices)", polygons.npolys, polygons.nverts));
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA makes the mesh the owner of tile once init succeeds, so only this failure
  // branch frees it by hand.
  if (!mesh || dtStatusFailed(mesh->init(tile, tileSize, DT_TILE_FREE_DATA))) {
    dtFree(tile);
    dtFreeNavMesh(mesh);
    return Failed("Detour could not set up the mesh");
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, MaxQueryNodes))) {
    // The query refers to the mesh, so it goes first. The tile is not freed here, as the mesh now
    // releases it.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return Failed("Detour could not set up the mesh query");
  }
  // Created only when both mesh and query are ready, so TakeData never hands out a half-finished
  // one.
  data = std::make_unique<NavMeshData>();
  data->mesh = mesh;
  data->query = query;
  data->polygonCount = polygons.npolys;
  result.succeeded = true;
  result.polygonCount = polygons.npolys;
  return true;
}

}  // namespace Engine
