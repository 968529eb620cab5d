/*
 * Packs a mesh's vertices into a compact GPU layout and owns the vertex array and buffers that
 * hold them. Get calls Upload for a new or changed mesh, and the revision stored here lets later
 * calls skip the work. Entries hold their mesh weakly, so Sweep can find and free those whose mesh
 * is gone. Uploading, freeing and destroying the cache all need its GL context current.
 */
#include "engine/render/GlMeshCache.h"

#include <array>
#include <atomic>
#include <vector>

namespace Engine {

namespace {

/// The GPU vertex: 28 bytes.
struct PackedVertex {
  // The attribute pointers in Upload read this layout by offset: position at 0, normal at 12,
  // colour at 24.
  std::array<float, 3> position;
  std::array<float, 3> normal;
  std::array<uint8_t, 4> color;
};

// Clamped before the cast so that values outside 0..1 cannot wrap; adding a half rounds to
// nearest, so 0.5 becomes 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f); }

// Ids are not reused, so a handle left in a mesh by a destroyed cache cannot match a newer one.
std::atomic<uint64_t> nextCacheId{1};

}  // namespace

GlMeshCache::GlMeshCache() : id(nextCacheId.fetch_add(1)) {}

GlMeshCache::~GlMeshCache() {
  for (auto& [id, entry] : meshes) Free(entry);
}

void GlMeshCache::Upload(GlMesh& entry, const MeshPtr& mesh) {
  // The vertex array is set up once per entry; later uploads refill the same buffers, so the
  // attribute pointers and those added by onCreate stay valid.
  if (entry.vertexArray == 0) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(PositionLocation);
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
    // buffer has to be bound before it.
    glVertexAttribPointer(PositionLocation, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(NormalLocation);
    glVertexAttribPointer(NormalLocation, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(ColorLocation);
    // GL_TRUE normalises the bytes, so the shader reads 0..255 as 0..1.
    glVertexAttribPointer(ColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    glBindVertexArray(0);
  }
  std::vector<PackedVertex> packed;
  packed.reserve(mesh->Vertices().size());
  for (const MeshVertex& vertex : mesh->Vertices()) {
    packed.push_back(
        {{vertex.position.x, vertex.position.y, vertex.position.z},
         {vertex.normal.x, vertex.normal.y, vertex.normal.z},
         {ToByte(vertex.color.r), ToByte(vertex.color.g), ToByte(vertex.color.b), ToByte(vertex.color.a)}});
  }
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // The element buffer binding is part of the vertex array's state.
  glBindVertexArray(entry.vertexArray);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(uint32_t)),
               mesh->Indices().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  entry.indexCount = static_cast<GLsizei>(mesh->Indices().size());
  entry.revision = mesh->Revision();
  entry.source = mesh;
}

void GlMeshCache::Free(GlMesh& entry) {
  if (entry.vertexArray) glDeleteVertexArrays(1, &entry.vertexArray);
  if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
  if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
  // Back to zero names and batch -1, so nothing can delete or draw with the freed names.
  entry = GlMesh{};
}

void GlMeshCache::Sweep() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    // GlMesh has no destructor that releases GL objects, so they are freed before the entry is
    // erased.
    if (it->second.source.expired()) {
      Free(it->second);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
