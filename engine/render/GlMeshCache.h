#pragma once
// GPU copies of meshes, keyed by mesh id: a vertex array with the mesh's buffers, uploaded on
// first use and again when the mesh's revision changes. Entries of meshes that no longer exist
// are freed by Sweep.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace Engine {

struct GlMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  uint32_t revision = 0;
  std::weak_ptr<const Mesh> source;
  int32_t batch = -1;  ///< The scene pass's batch for this frame (-1: none yet).
};

class GlMeshCache {
 public:
  /// Vertex attribute locations the mesh shader reads.
  static constexpr GLuint PositionLocation = 0;
  static constexpr GLuint NormalLocation = 1;
  static constexpr GLuint ColorLocation = 2;

  GlMeshCache();
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  /// The GPU copy of mesh, made or refreshed as needed. onCreate runs once for each new vertex
  /// array (while it is bound) so the caller can add its per-instance attributes.
  template <typename OnCreate>
  GlMesh& Get(const MeshPtr& mesh, OnCreate&& onCreate) {
    // Entries never move (a node map) and live as long as their mesh: the handle stays good.
    Mesh::GpuHandle& handle = mesh->Gpu();
    if (handle.cacheId == id) {
      auto& known = *static_cast<GlMesh*>(handle.entry);
      if (known.revision == mesh->Revision()) return known;
    }
    GlMesh& entry = meshes[mesh->Id()];
    handle = {id, &entry};
    const bool created = entry.vertexArray == 0;
    Upload(entry, mesh);
    if (created) {
      glBindVertexArray(entry.vertexArray);
      onCreate(entry);
      glBindVertexArray(0);
    }
    return entry;
  }
  /// Frees the copies of meshes nobody holds any more.
  void Sweep();
  size_t Count() const { return meshes.size(); }

 private:
  void Upload(GlMesh& entry, const MeshPtr& mesh);
  static void Free(GlMesh& entry);
  uint64_t id;  ///< Unique to this cache for the whole process (never 0).
  std::unordered_map<uint64_t, GlMesh> meshes;
};

}  // namespace Engine
