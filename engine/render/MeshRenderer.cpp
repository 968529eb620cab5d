/*
 * Keeps a renderer in step with its scene's render list: listed while enabled, removed when
 * disabled, its mesh handed over to upload ahead.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderList.h"

namespace Engine {

MeshRenderer::MeshRenderer(MeshPtr mesh_, Material material_) : mesh(std::move(mesh_)), material(material_) {}

Bounds MeshRenderer::WorldBounds() const {
  const Matrix4x4& world = GetTransform().LocalToWorldMatrix();
  if (!mesh) return Bounds(world.GetPosition(), Vector3::Zero());
  return mesh->GetBounds().Transformed(world);
}

void MeshRenderer::SetSharedMesh(MeshPtr newMesh) {
  mesh = std::move(newMesh);
  // A mesh set before attachment is handed over by OnAttached instead; a later swap has to do it
  // here.
  if (IsAttached()) GetScene().Service<RenderList>().Preload(mesh);
}

void MeshRenderer::OnAttached() { GetScene().Service<RenderList>().Preload(mesh); }

void MeshRenderer::OnEnable() { GetScene().Service<RenderList>().Add(*this); }

void MeshRenderer::OnDisable() {
  if (listedIn) listedIn->Remove(*this);
}

}  // namespace Engine
