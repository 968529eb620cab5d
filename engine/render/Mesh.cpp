/*
 * Gives each mesh its process-wide id and swaps in new geometry as a whole: both checks run before
 * a member changes, so a refused call leaves nothing half replaced.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Log.h"

namespace Engine {

namespace {
std::atomic<uint64_t> nextMeshId{1};
}  // namespace

Mesh::Mesh(std::string name_) : name(std::move(name_)), id(nextMeshId.fetch_add(1)) {}

bool Mesh::SetGeometry(std::vector<MeshVertex> newVertices, std::vector<uint32_t> newIndices) {
  if (newIndices.size() % 3 != 0) {
    Log::Error("Mesh '{0}': {1} indices is not a whole number of triangles", name, newIndices.size());
    return false;
  }
  for (const uint32_t index : newIndices) {
    if (index >= newVertices.size()) {
      Log::Error("Mesh '{0}': index {1} is past the last of {2} vertices", name, index, newVertices.size());
      return false;
    }
  }
  vertices = std::move(newVertices);
  indices = std::move(newIndices);
  bounds = Bounds();
  if (!vertices.empty()) {
    // Starts at the first vertex so that geometry lying away from the origin does not get a box
    // stretched to include it.
    bounds = Bounds::FromMinMax(vertices.front().position, vertices.front().position);
    for (const MeshVertex& vertex : vertices) bounds.Encapsulate(vertex.position);
  }
  lowDetail.reset();
  ++revision;
  return true;
}

}  // namespace Engine
