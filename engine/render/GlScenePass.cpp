#include "engine/render/GlScenePass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"

namespace Engine {

namespace {

constexpr GLuint kRow0Location = 3;
constexpr GLuint kBaseColorLocation = 6;
constexpr GLuint kEmissiveLocation = 7;
constexpr float kBlobLift = 0.006f;  ///< Metres above the surface, against z-fighting.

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
        plane[static_cast<size_t>(column)] = m.At(3, column) + sign * m.At(axis, column);
      }
      const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
      if (length > 0.0f) {
        for (float& value : plane) value /= length;
      }
    }
  }
  return planes;
}

bool SphereOutside(const Planes& planes, Vector3 center, float radius) {
  for (const auto& plane : planes) {
    if (plane[0] * center.x + plane[1] * center.y + plane[2] * center.z + plane[3] < -radius) return true;
  }
  return false;
}

std::array<float, 4> ToArray(Color color) { return {color.r, color.g, color.b, color.a}; }

void GrowBuffer(GLuint buffer, size_t bytes, size_t& capacity) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
}

}  // namespace

GlScenePass::~GlScenePass() {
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
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

  glGenVertexArrays(1, &blobArray);
  glBindVertexArray(blobArray);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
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
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                        reinterpret_cast<const void*>(offsetof(Billboard, position)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                        reinterpret_cast<const void*>(offsetof(Billboard, color)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  batches.reserve(256);
  batchOrder.reserve(256);
  staging.reserve(4096);
  blobs.reserve(1024);
  billboards.reserve(1024);
  return true;
}

void GlScenePass::Collect(const RenderList& list, const Planes& planes) {
  auto addInstanceAttributes = [](GlMesh&) {
    for (GLuint location = kRow0Location; location <= kEmissiveLocation; ++location) {
      glEnableVertexAttribArray(location);
      glVertexAttribDivisor(location, 1);
    }
  };
  for (const MeshRenderer* renderer : list.Renderers()) {
    const MeshPtr& mesh = renderer->SharedMesh();
    if (!mesh || mesh->Indices().empty()) continue;
    const Matrix4x4& world = renderer->GetTransform().LocalToWorldMatrix();
    const Bounds& local = mesh->GetBounds();
    const Vector3 center = world.MultiplyPoint3x4(local.center);
    const float scale = std::max({world.MultiplyVector(Vector3::Right()).Magnitude(),
                                  world.MultiplyVector(Vector3::Up()).Magnitude(),
                                  world.MultiplyVector(Vector3::Forward()).Magnitude()});
    const float radius = local.extents.Magnitude() * scale;
    if (renderer->CastsBlobShadow()) {
      const Bounds worldBounds = local.Transformed(world);
      const float blobRadius = renderer->BlobShadowRadius() > 0.0f
                                   ? renderer->BlobShadowRadius()
                                   : std::max(worldBounds.extents.x, worldBounds.extents.z) * 1.4f;
      if (!SphereOutside(planes, center, std::max(radius, blobRadius))) {
        blobs.push_back({{worldBounds.center.x, worldBounds.Min().y + kBlobLift, worldBounds.center.z, blobRadius}});
      }
    }
    if (SphereOutside(planes, center, radius)) {
      ++stats.culled;
      continue;
    }
    GlMesh& gpu = meshes.Get(mesh, addInstanceAttributes);
    if (gpu.batch < 0) {
      if (batchCount == batches.size()) batches.emplace_back();
      gpu.batch = static_cast<int32_t>(batchCount);
      batches[batchCount].mesh = &gpu;
      batches[batchCount].instances.clear();
      batches[batchCount].order.clear();
      batches[batchCount].depthSum = 0.0f;
      ++batchCount;
    }
    Batch& batch = batches[static_cast<size_t>(gpu.batch)];
    const float depth = Vector3::Dot(center - eyePosition, eyeForward);
    batch.order.emplace_back(depth, static_cast<uint32_t>(batch.instances.size()));
    batch.depthSum += depth;
    const Material& material = renderer->GetMaterial();
    Instance& instance = batch.instances.emplace_back();
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column) {
        instance.rows[static_cast<size_t>(row * 4 + column)] = world.At(row, column);
      }
    }
    instance.baseColor = ToArray(material.baseColor);
    instance.emissive = {material.emissive.r, material.emissive.g, material.emissive.b, material.lit ? 1.0f : 0.0f};
  }
}

void GlScenePass::Draw(const SceneView& view, std::span<const RenderList* const> lists) {
  stats = {};
  batchCount = 0;
  blobs.clear();
  const Planes planes = FrustumPlanes(view.viewProjection);
  eyePosition = view.cameraPosition;
  eyeForward = view.cameraForward;
  for (const RenderList* list : lists) Collect(*list, planes);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawMeshes(view);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBlobs(view);
  DrawBillboards(view, lists);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlScenePass::DrawMeshes(const SceneView& view) {
  staging.clear();
  batchOrder.clear();
  for (size_t i = 0; i < batchCount; ++i) {
    Batch& batch = batches[i];
    std::sort(batch.order.begin(), batch.order.end());
    batchOrder.push_back(static_cast<uint32_t>(i));
  }
  if (batchOrder.empty()) return;
  std::sort(batchOrder.begin(), batchOrder.end(), [this](uint32_t a, uint32_t b) {
    const Batch& x = batches[a];
    const Batch& y = batches[b];
    return x.depthSum * static_cast<float>(y.order.size()) < y.depthSum * static_cast<float>(x.order.size());
  });
  for (const uint32_t index : batchOrder) {
    const Batch& batch = batches[index];
    for (const auto& [depth, instance] : batch.order) staging.push_back(batch.instances[instance]);
  }
  GrowBuffer(instanceBuffer, staging.size() * sizeof(Instance), instanceCapacity);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging.size() * sizeof(Instance)), staging.data());

  meshProgram.Use();
  glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
  glUniform3f(meshProgram.Uniform("uToLight"), view.toLight.x, view.toLight.y, view.toLight.z);
  glUniform3f(meshProgram.Uniform("uLightColor"), view.lightColor.r, view.lightColor.g, view.lightColor.b);
  glUniform3f(meshProgram.Uniform("uAmbient"), view.ambient.r, view.ambient.g, view.ambient.b);
  size_t offset = 0;
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  for (const uint32_t index : batchOrder) {
    Batch& batch = batches[index];
    glBindVertexArray(batch.mesh->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = offset * sizeof(Instance);
    for (GLuint row = 0; row < 3; ++row) {
      glVertexAttribPointer(kRow0Location + row, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + offsetof(Instance, rows) + row * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kBaseColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, baseColor)));
    glVertexAttribPointer(kEmissiveLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, emissive)));
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    ++stats.drawCalls;
    stats.instances += static_cast<int32_t>(batch.instances.size());
    stats.triangles += batch.mesh->indexCount / 3 * static_cast<int32_t>(batch.instances.size());
    offset += batch.instances.size();
    batch.mesh->batch = -1;
    batch.mesh = nullptr;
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
  glPolygonOffset(-1.0f, -2.0f);
  glBindVertexArray(blobArray);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(blobs.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  ++stats.drawCalls;
  stats.blobs = static_cast<int32_t>(blobs.size());
}

void GlScenePass::DrawBillboards(const SceneView& view, std::span<const RenderList* const> lists) {
  billboards.clear();
  for (const RenderList* list : lists) {
    for (const BillboardSource* source : list->BillboardSources()) source->CollectBillboards(billboards);
  }
  if (billboards.empty()) return;
  GrowBuffer(billboardBuffer, billboards.size() * sizeof(Billboard), billboardCapacity);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(billboards.size() * sizeof(Billboard)),
                  billboards.data());
  billboardProgram.Use();
  glUniformMatrix4fv(billboardProgram.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
  glUniform3f(billboardProgram.Uniform("uRight"), view.cameraRight.x, view.cameraRight.y, view.cameraRight.z);
  glUniform3f(billboardProgram.Uniform("uUp"), view.cameraUp.x, view.cameraUp.y, view.cameraUp.z);
  glBindVertexArray(billboardArray);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(billboards.size()));
  ++stats.drawCalls;
}

}  // namespace Engine
