#pragma once
// The frame's drawing (GL ES 3.0): the 3D scene through Camera::Main(), world-space canvases
// inside it, then the screen-space canvases on top. It reads the RenderLists and the UI of the
// active scene and of the scene kept across loads; a GL context must be current.
// - Warm-up: the first frames (the splash) also load every texture and draw one of everything,
//   in a corner the frame then clears, so the software rasteriser compiles its shaders there and
//   the first frame of a stage costs about what a steady one does.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/GlScenePass.h"
#include "engine/render/GlUiPass.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class Application;
class Camera;

struct GlRendererOptions {
  std::string regularFontPath;   ///< TrueType font of UI text.
  std::string boldFontPath;      ///< Optional; the regular font drawn bold when empty or missing.
  std::string textureDirectory;  ///< Where Sprite texture names are looked up.

  /// The game's own fonts (Fonts/ of the asset folder) and the asset folder's textures.
  static GlRendererOptions ForAssets(const std::string& assetDirectory);
};

struct FrameStats {
  ScenePassStats scene;
  int32_t uiDrawCalls = 0;
  int32_t worldCanvases = 0;
  int32_t screenCanvases = 0;
};

class GlRenderer {
 public:
  /// nullptr (and an error line) when a shader or the font cannot be had.
  static std::unique_ptr<GlRenderer> Create(const GlRendererOptions& options);

  /// Draws one frame into the bound framebuffer of width x height pixels.
  void Render(Application& app, int32_t width, int32_t height);
  /// Waits until the drawing handed to GL so far is done (frames that are not shown pile up
  /// inside the driver otherwise).
  void Finish() const;
  const FrameStats& Stats() const { return stats; }
  GlTextCache& Text() { return ui.Text(); }

 private:
  GlRenderer() = default;
  void DrawUi(Application& app, const Camera* camera, int32_t width, int32_t height, const Matrix4x4& viewProjection);
  void DrawWorldUi(std::span<const UiCanvasPlacement> canvases, const Matrix4x4& viewProjection);
  void DrawScreenUi(std::span<const UiCanvasPlacement> canvases, int32_t width, int32_t height);
  /// The next step of the warm-up, drawn into a corner of the frame before it is cleared.
  void WarmUp();

  GlScenePass scene;
  GlUiPass ui;
  UiDrawList drawList;
  std::vector<UiCanvasPlacement> worldCanvases;
  std::vector<UiCanvasPlacement> screenCanvases;
  std::vector<std::pair<float, size_t>> worldOrder;
  std::vector<UiCanvasPlacement> sorted;
  FrameStats stats;
  uint64_t frames = 0;
  int32_t warmUpStep = 0;
  std::string warmUpTexture;  ///< A texture that loaded, drawn by the UI's warm-up.
  UiDrawList warmUpList;
};

}  // namespace Engine
