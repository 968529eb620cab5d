#pragma once
// Everything the renderer needs to draw the UI of a scene, rebuilt each frame by BuildUiDrawList.
// - Canvases come in draw order: world-space canvases first (drawn inside the 3D scene, depth
//   tested), then screen-space overlays by sorting order (lowest first, drawn on top of the 3D
//   scene); items of a canvas come back to front.
// - Coordinates are canvas units with the origin at the bottom left, x right, y up. On a
//   screen-space canvas a canvas unit is one screen pixel (origin: the bottom-left pixel corner of
//   the window). On a world-space canvas a unit is one reference pixel, the origin is the canvas
//   object's pivot, and canvasToWorld maps units to world metres (the canvas Transform's matrix).
// - Storage is kept between frames: only the first CanvasCount() canvases and ItemCount() items
//   are valid; texts are assigned in place, so a steady frame allocates nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasRenderMode.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAlignment.h"

namespace Engine {

/// Axis-aligned rectangle: x, y is the bottom-left corner.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;   ///< [>= 0]
  float height = 0.0f;  ///< [>= 0]

  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  bool operator==(const UiRect&) const = default;
};

enum class UiDrawKind : int32_t { Image = 0, Text = 1 };

struct UiDrawItem {
  static constexpr size_t StringRoom = 63;  ///< Characters each new item's strings have room for.
  UiDrawKind kind = UiDrawKind::Image;
  UiRect rect;                   ///< Canvas units, after every parent's position and scale.
  float rotationDegrees = 0.0f;  ///< Counter-clockwise turn of the rect about its centre.
  Color color;                   ///< Tint with alpha; multiplies the sprite or the glyphs.

  // Image only.
  Sprite sprite;  ///< cornerRadius and borderThickness here are in canvas units.
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  ///< Filled images only. [0..1]
  int32_t fillOrigin = 0;   ///< See FillOrigin, by method.
  bool fillClockwise = true;
  bool preserveAspect = false;  ///< Fit the sprite's aspect inside the rect, centred.

  // Text only.
  std::string text;       ///< UTF-8.
  float fontSize = 0.0f;  ///< Canvas units (pixels on a screen-space canvas).
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool bold = false;
};

struct UiDrawCanvas {
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Matrix4x4 canvasToWorld;  ///< World-space canvases: canvas units to world metres.
  int32_t sortingOrder = 0;
  float scaleFactor = 1.0f;  ///< Canvas units per reference pixel.
  uint32_t firstItem = 0;    ///< Index into the list's items.
  uint32_t itemCount = 0;
};

class UiDrawList {
 public:
  std::span<const UiDrawCanvas> Canvases() const { return {canvases.data(), canvasCount}; }
  std::span<const UiDrawItem> Items(const UiDrawCanvas& canvas) const {
    return {items.data() + canvas.firstItem, canvas.itemCount};
  }
  size_t CanvasCount() const { return canvasCount; }
  size_t ItemCount() const { return itemCount; }

  /// Forgets the content, keeps the storage.
  void Clear() {
    canvasCount = 0;
    itemCount = 0;
  }
  /// A new canvas at the end; its items are the ones added after it.
  UiDrawCanvas& AddCanvas();
  /// A new item at the end of the last canvas; fields hold the values of an earlier frame.
  UiDrawItem& AddItem();

 private:
  static constexpr size_t MinItemBatch = 32;  ///< Items made at least at once when they run out.

  std::vector<UiDrawCanvas> canvases;
  std::vector<UiDrawItem> items;
  size_t canvasCount = 0;
  size_t itemCount = 0;
};

class Scene;
class Screen;

/// Fills out with the UI of every active, shown canvas of the scene, for this screen size.
void BuildUiDrawList(Scene& scene, const Screen& screen, UiDrawList& out);

}  // namespace Engine
