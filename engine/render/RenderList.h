#pragma once
// The scene's drawable things, pushed here by the components themselves: mesh renderers,
// cameras and lights list themselves on enable and leave on disable (and so on destroy). The
// GL renderer walks the lists of the active scene and of the scene kept across loads.
// - Removal is O(1) (a renderer knows its slot), so toggling thousands of items stays cheap.
// - An object kept across loads stays listed in the scene it was enabled in; when that scene
//   goes, its still-listed entries move to the list of the scene they now belong to.
// - Meshes can be handed over ahead of any renderer showing them (Preload): the GL renderer
//   uploads them over its next frames, a few a frame, so something shown for the first time in
//   play uploads nothing then.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Color.h"

namespace Engine {

class BillboardSource;
class Camera;
class DirectionalLight;
class Mesh;
class MeshRenderer;

struct RenderSettings {
  Color ambientColor = Color::FromHex(0x9E9890);  ///< Light that reaches every surface, shadowed or not.
  float blobShadowOpacity = 0.28f;                ///< Darkness at a blob shadow's centre. [Limit: 0..1]
};

class RenderList final : public SceneService {
 public:
  explicit RenderList(Scene& scene);
  ~RenderList() override;

  /// Unordered: removal swaps the last entry into the gap.
  const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
  /// In the order they were enabled.
  const std::vector<Camera*>& Cameras() const { return cameras; }
  const std::vector<DirectionalLight*>& Lights() const { return lights; }
  const std::vector<BillboardSource*>& BillboardSources() const { return billboardSources; }

  /// Has the renderer upload mesh soon, before anything shows it (its low-detail stand-in too).
  void Preload(const std::shared_ptr<const Mesh>& mesh);
  /// Meshes handed over and not yet taken; the renderer takes a few each frame.
  std::vector<std::weak_ptr<const Mesh>>& Preloads() const { return preloads; }

  RenderSettings& Settings() { return settings; }
  const RenderSettings& Settings() const { return settings; }

  // Called by the components themselves.
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(DirectionalLight& light);
  void Remove(DirectionalLight& light);
  void Add(BillboardSource& source);
  void Remove(BillboardSource& source);

 private:
  Scene& scene;
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<DirectionalLight*> lights;
  std::vector<BillboardSource*> billboardSources;
  /// Drained by the renderer that draws this list (weak: a mesh dropped meanwhile is skipped).
  mutable std::vector<std::weak_ptr<const Mesh>> preloads;
  RenderSettings settings;
};

}  // namespace Engine
