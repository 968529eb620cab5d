#pragma once
// Triangle geometry shared by any number of mesh renderers.
// - Vertices carry their own colour; the material's base colour multiplies it, so one mesh can be
//   made of parts in several colours (a cup with a lid) and still be tinted as a whole.
// - Triangles wind clockwise seen from outside (the front face in our left-handed world).
// - Every mesh has a process-wide id and a revision that changes with its geometry, so the GPU
//   side can cache buffers and notice edits; the GPU side also leaves a handle on the mesh, so
//   finding its copy costs no lookup.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace Engine {

struct MeshVertex {
  Vector3 position;  ///< Metres, in the mesh's own space.
  Vector3 normal;    ///< Unit length.
  Color color = Color::White();
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name; }
  uint64_t Id() const { return id; }
  /// Changes with every successful SetGeometry.
  uint32_t Revision() const { return revision; }

  const std::vector<MeshVertex>& Vertices() const { return vertices; }
  /// Three indices per triangle.
  const std::vector<uint32_t>& Indices() const { return indices; }
  /// Box around every vertex, in the mesh's own space.
  const Bounds& GetBounds() const { return bounds; }

  /// A cheaper stand-in with the same look from afar, drawn while the mesh covers only a few
  /// pixels (null: none). SetGeometry drops it, since it would no longer match.
  const std::shared_ptr<const Mesh>& LowDetail() const { return lowDetail; }
  void SetLowDetail(std::shared_ptr<const Mesh> standIn) { lowDetail = std::move(standIn); }

  /// Replaces the geometry and recomputes the bounds. Refused (false, an error line, old geometry
  /// kept) when the index count is not a multiple of 3 or an index is out of range.
  bool SetGeometry(std::vector<MeshVertex> newVertices, std::vector<uint32_t> newIndices);

  /// Where a GPU cache keeps its copy of this mesh: valid only for the cache of that id.
  struct GpuHandle {
    uint64_t cacheId = 0;
    void* entry = nullptr;
    bool preloadQueued = false;  ///< Handed to a render list to upload ahead (once is enough).
  };
  GpuHandle& Gpu() const { return gpu; }

 private:
  std::string name;
  uint64_t id;
  uint32_t revision = 0;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Bounds bounds;
  std::shared_ptr<const Mesh> lowDetail;
  mutable GpuHandle gpu;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace Engine
