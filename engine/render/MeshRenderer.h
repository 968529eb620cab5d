#pragma once
// Draws a shared mesh with a material at its object's transform. While enabled in an active
// object it is listed in its scene's RenderList; the renderer walks that list each frame.
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class RenderList;

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MeshPtr mesh, Material material = {});

  const MeshPtr& SharedMesh() const { return mesh; }
  /// nullptr draws nothing.
  void SetSharedMesh(MeshPtr newMesh);

  const Material& GetMaterial() const { return material; }
  void SetMaterial(const Material& newMaterial) { material = newMaterial; }
  Material& MutableMaterial() { return material; }

  /// A soft round shadow on the surface under the object (its world bounds' bottom).
  bool CastsBlobShadow() const { return castsBlobShadow; }
  void SetCastsBlobShadow(bool casts) { castsBlobShadow = casts; }
  /// Shadow radius in metres; 0 means sized from the mesh's world bounds.
  float BlobShadowRadius() const { return blobShadowRadius; }
  void SetBlobShadowRadius(float metres) { blobShadowRadius = metres > 0.0f ? metres : 0.0f; }

  /// The mesh bounds moved into world space (an empty box at the object when there is no mesh).
  Bounds WorldBounds() const;

  /// Hands the mesh to the scene's render list to upload ahead (see RenderList::Preload).
  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderList;
  MeshPtr mesh;
  Material material;
  float blobShadowRadius = 0.0f;
  bool castsBlobShadow = false;
  RenderList* listedIn = nullptr;  ///< The list holding this renderer while enabled.
  size_t listIndex = 0;            ///< Its slot in that list.
};

}  // namespace Engine
