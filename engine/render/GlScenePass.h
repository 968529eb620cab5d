#pragma once
// The 3D part of a frame: every listed mesh renderer drawn instanced (one draw per mesh, the
// material per instance), blob shadows under the renderers that cast them, then particles.
// - Renderers outside the camera's view are skipped (bounding sphere against the frustum).
// - Instances are drawn nearest first and batches by their mean depth, so hidden surfaces fail
//   the depth test early instead of being shaded (the software rasteriser is bound by pixels).
// - Every renderer's mesh is on the GPU from its first frame, seen or not, so walking into a new
//   part of the scene uploads nothing.
// - Instances of a frame go into one array, then sorted into drawing order: storage only ever
//   grows to the largest frame, so a steady frame allocates nothing.
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/BillboardSource.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"

namespace Engine {

class RenderList;

/// What the camera and the light of a frame are.
struct SceneView {
  Matrix4x4 viewProjection;
  Vector3 cameraPosition;
  Vector3 cameraForward = Vector3::Forward();
  Vector3 cameraRight;
  Vector3 cameraUp;
  Vector3 toLight = Vector3::Up();    ///< Unit, towards the light.
  Color lightColor = Color::Black();  ///< Colour times intensity.
  Color ambient = Color::White();
  float blobShadowOpacity = 0.3f;
  float viewportHeight = 0.0f;  ///< Pixels; 0 draws every mesh in full detail.
};

struct ScenePassStats {
  int32_t drawCalls = 0;
  int32_t instances = 0;
  int32_t triangles = 0;  ///< Of the meshes drawn, before back faces are culled.
  int32_t culled = 0;
  int32_t blobs = 0;
};

class GlScenePass {
 public:
  GlScenePass() = default;
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  /// Builds the programs and buffers; false (and an error line) on failure.
  bool Initialise();
  /// Draws into the bound framebuffer, which the caller has cleared.
  void Draw(const SceneView& view, std::span<const RenderList* const> lists);
  /// Draws a small mesh, a blob shadow and a billboard with the states of a frame, so the
  /// software rasteriser compiles their shaders now and not in a frame that shows. Draws into
  /// the bound framebuffer; the caller clears it afterwards.
  void WarmUp();
  const ScenePassStats& Stats() const { return stats; }
  /// Frees GPU copies of meshes that no longer exist.
  void SweepMeshes() { meshes.Sweep(); }

 private:
  struct Instance {
    std::array<float, 12> rows;  ///< Model matrix rows 0..2.
    std::array<float, 4> baseColor;
    std::array<float, 4> emissive;  ///< Alpha: 1 lit, 0 unlit.
  };
  struct Collected {
    Instance instance;
    float depth;     ///< Along the view. [m]
    uint32_t batch;  ///< Index in batches.
  };
  /// The instances of one mesh this frame.
  struct Batch {
    GlMesh* mesh;
    uint32_t count;
    float depthSum;
    uint32_t rank;   ///< Place in the drawing order.
    uint32_t first;  ///< First instance in staging.
  };
  struct Blob {
    std::array<float, 4> centerRadius;
  };

  void Collect(const RenderList& list, const std::array<std::array<float, 4>, 6>& planes);
  /// The radius in pixels of a sphere at center (infinite when the view gives no pixel size).
  float ProjectedPixels(Vector3 center, float radius) const;
  /// Puts one instance of mesh into this frame's batches.
  void AddInstance(const MeshPtr& mesh, const Matrix4x4& world, const Material& material, float depth);
  /// What was collected, in the frame's states.
  void DrawCollected(const SceneView& view);
  void DrawMeshes(const SceneView& view);
  void DrawBlobs(const SceneView& view);
  void DrawBillboards(const SceneView& view);

  GlProgram meshProgram;
  GlProgram blobProgram;
  GlProgram billboardProgram;
  GlMeshCache meshes;
  MeshPtr warmUpMesh;
  GLuint instanceBuffer = 0;
  GLuint quadBuffer = 0;
  GLuint blobArray = 0;
  GLuint blobBuffer = 0;
  GLuint billboardArray = 0;
  GLuint billboardBuffer = 0;
  std::vector<Collected> collected;
  std::vector<Batch> batches;
  std::vector<uint32_t> batchOrder;     ///< Indices in batches, in drawing order.
  std::vector<uint32_t> instanceOrder;  ///< Indices in collected, in drawing order.
  std::vector<Instance> staging;
  Vector3 eyePosition;
  Vector3 eyeForward;
  Matrix4x4 viewProjection;
  float pixelsPerClipY = 0.0f;  ///< Pixels per unit of radius over clip w; 0: no pixel size known.
  std::vector<Blob> blobs;
  std::vector<Billboard> billboards;
  size_t instanceCapacity = 0;
  size_t blobCapacity = 0;
  size_t billboardCapacity = 0;
  ScenePassStats stats;
};

}  // namespace Engine
