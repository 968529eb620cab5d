/*
 * Turns the render lists and camera of one frame into instanced GL draws: meshes, then blob
 * shadows, then billboards. Draw resets the frame's vectors, derives culling planes and a pixel
 * scale from the view, and lets Collect turn renderers into instances and blobs, with AddInstance
 * grouping the instances by mesh. DrawCollected then sets the GL states and runs the three draw
 * steps, each streaming its data into its own buffer. WarmUp feeds one hand-made item of each kind
 * through the same path. Initialise must have succeeded before either is called, and a GL context
 * must be current throughout.
 */
#include "engine/render/GlScenePass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"

namespace Engine {

namespace {

// Locations 3 to 5 hold the matrix rows, 6 and 7 the colours; they must match the layout numbers
// in MeshVertexShader. AddInstanceAttributes loops from the first to the last, so the range must
// stay without gaps.
constexpr GLuint kRow0Location = 3;
constexpr GLuint kBaseColorLocation = 6;
constexpr GLuint kEmissiveLocation = 7;
constexpr float kBlobLift = 0.006f;  ///< Metres above the surface, against z-fighting.
constexpr int32_t kPreloadsPerFrame = 8;  ///< Meshes handed over ahead, uploaded a frame.
/// Below this projected radius (pixels) a mesh draws its low-detail stand-in: the triangles of a
/// few-pixel shape cost the rasteriser far more than its pixels.
constexpr float kLowDetailPixels = 8.0f;

using Planes = std::array<std::array<float, 4>, 6>;

static_assert(offsetof(Billboard, size) == 12 && offsetof(Billboard, color) == 16 && sizeof(Billboard) == 32,
              "the billboard program reads centre and size as one vec4, then the colour");

/// The six planes of the view volume (normals inward), from the view-projection matrix.
Planes FrustumPlanes(const Matrix4x4& m) {
  Planes planes{};
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const float sign = side == 0 ? 1.0f : -1.0f;
      auto& plane = planes[static_cast<size_t>(axis * 2 + side)];
      for (int column = 0; column < 4; ++column) {
        // A point is inside when -w <= x <= w, and likewise for y and z. That splits into w + x >=
        // 0 and w - x >= 0, hence row 3 plus or minus the axis row.
        plane[static_cast<size_t>(column)] = m.At(3, column) + sign * m.At(axis, column);
      }
      // Scaling the normal to unit length makes the plane equation give metres, which
      // SphereOutside compares with a radius. A zero normal is left as it is to avoid dividing by
      // zero.
      const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
      if (length > 0.0f) {
        for (float& value : plane) value /= length;
      }
    }
  }
  return planes;
}

// True once the sphere lies wholly behind one plane: with radius 2, a distance of -3 is outside
// and -1 is not. A sphere near a corner of the frustum can pass although it is out of view, which
// costs a draw but never drops a visible mesh.
bool SphereOutside(const Planes& planes, Vector3 center, float radius) {
  for (const auto& plane : planes) {
    if (plane[0] * center.x + plane[1] * center.y + plane[2] * center.z + plane[3] < -radius) return true;
  }
  return false;
}

std::array<float, 4> ToArray(Color color) { return {color.r, color.g, color.b, color.a}; }

/// Per-instance attributes of a mesh's vertex array (run once per array, while it is bound).
void AddInstanceAttributes(GlMesh&) {
  // Enabling and divisors are stored in the vertex array, so once is enough. The pointers are left
  // to DrawMeshes, because they move with each batch's place in the instance buffer.
  for (GLuint location = kRow0Location; location <= kEmissiveLocation; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
}

// Leaves the buffer bound, which the glBufferSubData call after it relies on. Growing discards the
// old contents, so callers rewrite from offset 0. From a capacity of 1000 bytes, a need of 1200
// gives 2000 and a need of 5000 gives 5000.
void GrowBuffer(GLuint buffer, size_t bytes, size_t& capacity) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
}

}  // namespace

GlScenePass::~GlScenePass() {
  // Names still 0, as after a failed Initialise, are ignored by the glDelete calls.
  const GLuint buffers[] = {instanceBuffer, quadBuffer, blobBuffer, billboardBuffer};
  glDeleteBuffers(4, buffers);
  const GLuint arrays[] = {blobArray, billboardArray};
  glDeleteVertexArrays(2, arrays);
}

bool GlScenePass::Initialise() {
  using namespace GlShaderSources;
  if (!meshProgram.Build("mesh", MeshVertexShader, MeshFragmentShader)) return false;
  if (!blobProgram.Build("blob shadow", BlobVertex, BlobFragment)) return false;
  if (!billboardProgram.Build("billboard", BillboardVertex, BillboardFragment)) return false;

  glGenBuffers(1, &instanceBuffer);
  glGenBuffers(1, &quadBuffer);
  glGenBuffers(1, &blobBuffer);
  glGenBuffers(1, &billboardBuffer);
  // Two triangles spanning -1 to 1, shared by blobs and billboards; the vertex shaders scale them
  // by radius or half size.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

  glGenVertexArrays(1, &blobArray);
  glBindVertexArray(blobArray);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // glVertexAttribPointer records the buffer bound at that moment, so each bind must precede its
  // pointers. The buffer has no storage yet, which is fine: the array refers to its name, and
  // GrowBuffer later reallocates under the same name.
  glBindBuffer(GL_ARRAY_BUFFER, blobBuffer);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Blob), nullptr);
  glVertexAttribDivisor(1, 1);

  glGenVertexArrays(1, &billboardArray);
  glBindVertexArray(billboardArray);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer);
  glEnableVertexAttribArray(1);
  // Four floats starting at position also take in size, which arrives in the shader as
  // aCenterSize.w.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                        reinterpret_cast<const void*>(offsetof(Billboard, position)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                        reinterpret_cast<const void*>(offsetof(Billboard, color)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  collected.reserve(4096);
  batches.reserve(256);
  batchOrder.reserve(256);
  instanceOrder.reserve(4096);
  staging.reserve(4096);
  blobs.reserve(1024);
  billboards.reserve(1024);
  return true;
}

// Runs once per list and appends, so a mesh that appears in two lists still ends up in one batch.
void GlScenePass::Collect(const RenderList& list, const Planes& planes) {
  // Meshes handed over ahead of being shown: a few uploads a frame, so that a stage's opening
  // frames stay short (what is drawn now is uploaded below anyway).
  std::vector<std::weak_ptr<const Mesh>>& preloads = list.Preloads();
  for (int32_t uploads = 0; !preloads.empty() && uploads < kPreloadsPerFrame;) {
    const MeshPtr mesh = preloads.back().lock();
    preloads.pop_back();
    if (!mesh || mesh->Indices().empty() || mesh->Gpu().cacheId != 0) continue;
    meshes.Get(mesh, AddInstanceAttributes);
    if (mesh->LowDetail()) meshes.Get(mesh->LowDetail(), AddInstanceAttributes);
    ++uploads;
  }
  for (const MeshRenderer* renderer : list.Renderers()) {
    const MeshPtr& mesh = renderer->SharedMesh();
    if (!mesh || mesh->Indices().empty()) continue;
    const Matrix4x4& world = renderer->GetTransform().LocalToWorldMatrix();
    const Bounds& local = mesh->GetBounds();
    const Vector3 center = world.MultiplyPoint3x4(local.center);
    // The longest transformed axis scales the bounding radius: a scale of (1, 3, 2) gives 3.
    const float scale =
        std::max({world.MultiplyVector(Vector3::Right()).Magnitude(), world.MultiplyVector(Vector3::Up()).Magnitude(),
                  world.MultiplyVector(Vector3::Forward()).Magnitude()});
    const float radius = local.extents.Magnitude() * scale;
    if (renderer->CastsBlobShadow()) {
      const Bounds worldBounds = local.Transformed(world);
      // Without a radius of its own, a renderer gets 1.4 times its larger horizontal half extent:
      // 0.5 by 0.3 gives 0.7.
      const float blobRadius = renderer->BlobShadowRadius() > 0.0f
                                   ? renderer->BlobShadowRadius()
                                   : std::max(worldBounds.extents.x, worldBounds.extents.z) * 1.4f;
      // Tested apart from the mesh and with the larger radius, since a wide shadow can reach into
      // view while its mesh is culled.
      if (!SphereOutside(planes, center, std::max(radius, blobRadius))) {
        blobs.push_back({{worldBounds.center.x, worldBounds.Min().y + kBlobLift, worldBounds.center.z, blobRadius}});
      }
    }
    const MeshPtr& drawn = mesh->LowDetail() && ProjectedPixels(center, radius) < kLowDetailPixels
                               ? mesh->LowDetail()
                               : mesh;
    // Culled or not, both levels are uploaded once, early: a change of level never uploads.
    meshes.Get(mesh, AddInstanceAttributes);
    if (mesh->LowDetail()) meshes.Get(mesh->LowDetail(), AddInstanceAttributes);
    if (SphereOutside(planes, center, radius)) {
      ++stats.culled;
      continue;
    }
    // Depth is measured along the view direction, not as straight distance to the eye.
    AddInstance(drawn, world, renderer->GetMaterial(), Vector3::Dot(center - eyePosition, eyeForward));
  }
}

// Infinity, for a centre level with or behind the eye or an unknown viewport height, never falls
// below kLowDetailPixels, so those meshes keep full detail.
float GlScenePass::ProjectedPixels(Vector3 center, float radius) const {
  if (pixelsPerClipY <= 0.0f) return std::numeric_limits<float>::infinity();
  const Matrix4x4& m = viewProjection;
  const float w = m.At(3, 0) * center.x + m.At(3, 1) * center.y + m.At(3, 2) * center.z + m.At(3, 3);
  if (w <= 0.0f) return std::numeric_limits<float>::infinity();
  return radius * pixelsPerClipY / w;
}

// The cached mesh remembers its batch index for the frame, which saves a lookup; a negative value
// means none yet. DrawMeshes must run before batches is cleared again, because it resets that
// index. The batch also points at the GlMesh, which must stay in place until then.
void GlScenePass::AddInstance(const MeshPtr& mesh, const Matrix4x4& world, const Material& material, float depth) {
  GlMesh& gpu = meshes.Get(mesh, AddInstanceAttributes);
  if (gpu.batch < 0) {
    gpu.batch = static_cast<int32_t>(batches.size());
    batches.push_back({&gpu, 0, 0.0f, 0, 0});
  }
  Batch& batch = batches[static_cast<size_t>(gpu.batch)];
  ++batch.count;
  batch.depthSum += depth;
  Collected& entry = collected.emplace_back();
  entry.depth = depth;
  entry.batch = static_cast<uint32_t>(gpu.batch);
  Instance& instance = entry.instance;
  // Stored row by row, so that the shader gets each world coordinate from one dot product, with
  // the translation in column 3. The fourth row is dropped because the matrix is affine.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column)
      instance.rows[static_cast<size_t>(row * 4 + column)] = world.At(row, column);
  }
  instance.baseColor = ToArray(material.baseColor);
  // The fourth slot carries the lit flag, so the emissive colour's own alpha is not used.
  instance.emissive = {material.emissive.r, material.emissive.g, material.emissive.b, material.lit ? 1.0f : 0.0f};
}

void GlScenePass::Draw(const SceneView& view, std::span<const RenderList* const> lists) {
  stats = {};
  collected.clear();
  batches.clear();
  blobs.clear();
  const Planes planes = FrustumPlanes(view.viewProjection);
  // These members must be set before Collect, which reads them for depth and level of detail.
  eyePosition = view.cameraPosition;
  eyeForward = view.cameraForward;
  viewProjection = view.viewProjection;
  // Clip y per metre across the view (the view's rotation keeps lengths), then pixels.
  const Matrix4x4& m = view.viewProjection;
  pixelsPerClipY = std::sqrt(m.At(1, 0) * m.At(1, 0) + m.At(1, 1) * m.At(1, 1) + m.At(1, 2) * m.At(1, 2)) *
                   view.viewportHeight * 0.5f;
  for (const RenderList* list : lists) Collect(*list, planes);
  billboards.clear();
  // Billboards are neither culled nor sorted in this pass; overlapping ones blend in the order
  // they were collected.
  for (const RenderList* list : lists) {
    for (const BillboardSource* source : list->BillboardSources()) source->CollectBillboards(billboards);
  }
  DrawCollected(view);
}

void GlScenePass::WarmUp() {
  if (!warmUpMesh) warmUpMesh = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
  // Looking straight down: the floor's x/z plane fills the view, where blobs and billboards lie.
  SceneView view;
  // Maps x to clip x, z to clip y and a tenth of y to depth, with w staying 1: a point at y = 0.5
  // gets depth 0.05, well inside the clip range.
  view.viewProjection = Matrix4x4::Identity();
  view.viewProjection.At(1, 1) = 0.0f;
  view.viewProjection.At(1, 2) = 1.0f;
  view.viewProjection.At(2, 1) = 0.1f;
  view.viewProjection.At(2, 2) = 0.0f;
  view.cameraRight = Vector3::Right();
  view.cameraUp = Vector3::Forward();
  stats = {};
  collected.clear();
  batches.clear();
  blobs.clear();
  billboards.clear();
  // Calling AddInstance directly skips culling and the choice of detail level, so the mesh is
  // certain to be drawn.
  AddInstance(warmUpMesh, Matrix4x4::Identity(), Material{Color::White()}, 1.0f);
  // Needs the view's default opacity above 0, otherwise DrawBlobs would return before using its
  // program.
  blobs.push_back({{0.0f, 0.0f, 0.0f, 0.5f}});
  billboards.push_back({Vector3::Zero(), 1.0f, Color::White()});
  DrawCollected(view);
}

void GlScenePass::DrawCollected(const SceneView& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Front faces wind clockwise here; a mesh wound the other way would show its inside.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawMeshes(view);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE as source factor so an opaque target stays opaque: 0.3 over 1 gives 0.3 +
  // 0.7 = 1, where GL_SRC_ALPHA would give 0.79.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Soft shapes are still hidden by nearer meshes but write no depth, so their faint edges don't
  // cut holes into each other.
  glDepthMask(GL_FALSE);
  DrawBlobs(view);
  DrawBillboards(view);
  // glClear obeys the depth mask, so leaving it off would keep a later depth clear from working.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlScenePass::DrawMeshes(const SceneView& view) {
  staging.clear();
  batchOrder.clear();
  instanceOrder.clear();
  if (batches.empty()) return;
  // Batches by mean depth, each one's instances nearest first.
  for (uint32_t i = 0; i < batches.size(); ++i) batchOrder.push_back(i);
  // Compares means without dividing; counts are at least 1. A sum of 30 over 3 against 24 over 2
  // becomes 60 < 72, so mean 10 goes before mean 12.
  std::sort(batchOrder.begin(), batchOrder.end(), [this](uint32_t a, uint32_t b) {
    const Batch& x = batches[a];
    const Batch& y = batches[b];
    return x.depthSum * static_cast<float>(y.count) < y.depthSum * static_cast<float>(x.count);
  });
  // Running offsets: counts of 3, 2 and 4 in drawing order give first = 0, 3 and 5.
  uint32_t first = 0;
  for (uint32_t rank = 0; rank < batchOrder.size(); ++rank) {
    Batch& batch = batches[batchOrder[rank]];
    batch.rank = rank;
    batch.first = first;
    first += batch.count;
  }
  for (uint32_t i = 0; i < collected.size(); ++i) instanceOrder.push_back(i);
  // Rank comes first so each batch's instances lie together, exactly where batch.first expects
  // them. The index breaks ties, keeping equal depths in a fixed order.
  std::sort(instanceOrder.begin(), instanceOrder.end(), [this](uint32_t a, uint32_t b) {
    const Collected& x = collected[a];
    const Collected& y = collected[b];
    const uint32_t rankX = batches[x.batch].rank;
    const uint32_t rankY = batches[y.batch].rank;
    if (rankX != rankY) return rankX < rankY;
    return x.depth != y.depth ? x.depth < y.depth : a < b;
  });
  for (const uint32_t index : instanceOrder) staging.push_back(collected[index].instance);
  GrowBuffer(instanceBuffer, staging.size() * sizeof(Instance), instanceCapacity);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging.size() * sizeof(Instance)), staging.data());

  meshProgram.Use();
  glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
  glUniform3f(meshProgram.Uniform("uToLight"), view.toLight.x, view.toLight.y, view.toLight.z);
  glUniform3f(meshProgram.Uniform("uLightColor"), view.lightColor.r, view.lightColor.g, view.lightColor.b);
  glUniform3f(meshProgram.Uniform("uAmbient"), view.ambient.r, view.ambient.g, view.ambient.b);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  for (const uint32_t index : batchOrder) {
    Batch& batch = batches[index];
    glBindVertexArray(batch.mesh->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // GL ES 3.0 has no base-instance draw, so the pointers are moved to the batch's first instance
    // instead. An Instance is 80 bytes: with first = 3 the rows start at byte 240, the base colour
    // at 288 and the emissive at 304.
    const size_t base = batch.first * sizeof(Instance);
    for (GLuint row = 0; row < 3; ++row) {
      glVertexAttribPointer(kRow0Location + row, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + offsetof(Instance, rows) + row * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kBaseColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, baseColor)));
    glVertexAttribPointer(kEmissiveLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, emissive)));
    const auto count = static_cast<GLsizei>(batch.count);
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.instances += count;
    stats.triangles += batch.mesh->indexCount / 3 * count;
    // Frees the mesh for the next frame's AddInstance; a stale index would point into a rebuilt
    // batches vector.
    batch.mesh->batch = -1;
  }
}

void GlScenePass::DrawBlobs(const SceneView& view) {
  if (blobs.empty() || view.blobShadowOpacity <= 0.0f) return;
  GrowBuffer(blobBuffer, blobs.size() * sizeof(Blob), blobCapacity);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(blobs.size() * sizeof(Blob)), blobs.data());
  blobProgram.Use();
  glUniformMatrix4fv(blobProgram.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
  glUniform1f(blobProgram.Uniform("uOpacity"), view.blobShadowOpacity);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull the shadow towards the viewer in depth, adding to kBlobLift against
  // z-fighting.
  glPolygonOffset(-1.0f, -2.0f);
  glBindVertexArray(blobArray);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(blobs.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  ++stats.drawCalls;
  stats.blobs = static_cast<int32_t>(blobs.size());
}

void GlScenePass::DrawBillboards(const SceneView& view) {
  if (billboards.empty()) return;
  GrowBuffer(billboardBuffer, billboards.size() * sizeof(Billboard), billboardCapacity);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(billboards.size() * sizeof(Billboard)),
                  billboards.data());
  billboardProgram.Use();
  glUniformMatrix4fv(billboardProgram.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
  // The axes should be unit length: the shader multiplies them by half the size, so longer ones
  // would enlarge the discs.
  glUniform3f(billboardProgram.Uniform("uRight"), view.cameraRight.x, view.cameraRight.y, view.cameraRight.z);
  glUniform3f(billboardProgram.Uniform("uUp"), view.cameraUp.x, view.cameraUp.y, view.cameraUp.z);
  glBindVertexArray(billboardArray);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(billboards.size()));
  ++stats.drawCalls;
}

}  // namespace Engine
