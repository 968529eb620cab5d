#pragma once
// Draws the UI draw list: shapes from signed distances, textures and text, in the list's order.
// Items become quads in a target space (world metres for world-space canvases, screen pixels for
// overlays) so that many canvases draw in one call; a call breaks only where the texture changes.
// - World-space canvases turn to face the camera: their position and size come from the canvas
//   matrix, their orientation from the camera, so labels read the right way round from anywhere.
// - Text is drawn at the pixel size it covers on screen, so it stays sharp at any distance.
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextCache.h"
#include "engine/render/GlTextureCache.h"

namespace Engine {

class UiDrawList;
struct UiDrawCanvas;
struct UiDrawItem;

struct UiPassOptions {
  std::string regularFontPath;
  std::string boldFontPath;
  std::string textureDirectory;
};

/// A canvas to draw with where its units land.
struct UiCanvasPlacement {
  const UiDrawList* list = nullptr;
  const UiDrawCanvas* canvas = nullptr;
  Matrix4x4 canvasToTarget;    ///< Canvas units to the target space.
  float pixelsPerUnit = 1.0f;  ///< Screen pixels one canvas unit covers (text sharpness).
};

class GlUiPass {
 public:
  GlUiPass() = default;
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  /// Builds the program and opens the fonts; false (and an error line) on failure.
  bool Initialise(const UiPassOptions& options);
  void BeginFrame() { text.BeginFrame(); }
  /// Draws the canvases in order; targetToClip maps the target space to clip space.
  void Draw(std::span<const UiCanvasPlacement> canvases, const Matrix4x4& targetToClip);
  int32_t DrawCalls() const { return drawCalls; }
  GlTextCache& Text() { return text; }
  /// Loads every texture of the texture directory (see GlTextureCache::LoadAll).
  std::string LoadAllTextures() { return textures.LoadAll(); }

 private:
  struct Vertex {
    std::array<float, 3> position;
    std::array<float, 2> local;
    std::array<float, 2> halfSize;
    std::array<uint8_t, 4> color;
    std::array<float, 4> shape;
    std::array<float, 4> fill;
    std::array<float, 2> texcoord;
  };
  struct Run {
    GLuint texture;
    uint32_t firstIndex;
    uint32_t indexCount;
  };

  void AddItem(const UiCanvasPlacement& placement, const UiDrawItem& item);
  void AddQuad(const Matrix4x4& toTarget, const UiDrawItem& item, float centerX, float centerY, float halfWidth,
               float halfHeight, std::array<float, 4> shape, std::array<float, 4> fill, std::array<float, 4> uv,
               GLuint texture);

  GlProgram program;
  GlTextCache text;
  GlTextureCache textures;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLuint whiteTexture = 0;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Run> runs;
  size_t vertexCapacity = 0;
  size_t indexCapacity = 0;
  int32_t drawCalls = 0;
};

}  // namespace Engine
