#pragma once
// Finds the graphic a touch lands on. Within a canvas the front-most graphic wins: children are
// in front of their parent, later siblings in front of earlier ones, a later graphic component in
// front of an earlier one on the same object. Inactive objects, disabled graphics, graphics
// without raycastTarget and flattened (zero-scale) elements are passed over.
#include <span>

#include "engine/math/Vector.h"

namespace Engine {

class Canvas;
class Graphic;
class Screen;

class UiRaycaster {
 public:
  /// The front-most graphic of one canvas at a point in its canvas units, or nullptr.
  static Graphic* RaycastCanvas(const Canvas& canvas, Vector2 canvasPoint);
  /// The front-most graphic of the screen-space canvases (given back to front) at a screen point.
  static Graphic* RaycastScreenSpace(std::span<Canvas* const> canvasesInDrawOrder, Vector2 screenPixels);
  /// The graphic of the world-space canvases hit through their event cameras: the highest sorting
  /// order wins, then the nearest canvas.
  static Graphic* RaycastWorldSpace(std::span<Canvas* const> canvasesInDrawOrder, Vector2 screenPixels,
                                    const Screen& screen);
};

}  // namespace Engine
