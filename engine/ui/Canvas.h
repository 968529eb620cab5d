#pragma once
// The root of a piece of UI: everything under it is laid out with RectTransforms and drawn and
// touched as one layer.
// - ScreenSpaceOverlay: the canvas places itself over the screen. Its rectangle is the screen in
//   reference pixels, scaled by ScaleFactor from the reference resolution (1080 x 1920, matched
//   by height), and its Transform is set so that world units under it are screen pixels with the
//   origin at the bottom left. Such a canvas is a root object.
// - WorldSpace: the game places the canvas Transform (a label over an object); its rectangle is its
//   RectTransform's, one canvas unit per reference pixel, turned into metres by the Transform.
// - Canvases are not nested: a Canvas below another one is ignored.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasRenderMode.h"

namespace Engine {

class RectTransform;
class Screen;
class UiEventCamera;

class Canvas final : public Component {
 public:
  Canvas() = default;
  explicit Canvas(CanvasRenderMode mode) : renderMode(mode) {}

  CanvasRenderMode RenderMode() const { return renderMode; }
  /// Switching to world space keeps the current Transform; the caller then places it.
  void SetRenderMode(CanvasRenderMode mode);

  /// The camera that turns touches into rays for a world-space canvas; without one (or when it
  /// is not a UiEventCamera) the canvas takes no touches.
  Component* EventCamera() const { return eventCamera.Get(); }
  void SetEventCamera(Component* camera) { eventCamera = camera; }
  /// The event camera as the interface it must implement, or nullptr.
  const UiEventCamera* EventRayCamera() const;

  /// Higher sorting orders are drawn above lower ones (and take touches first).
  int32_t SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int32_t order) { sortingOrder = order; }

  /// Screen-space scaling: the screen size the layout is authored for, pixels. [> 0]
  Vector2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(Vector2 resolution);
  /// 0 scales by the width ratio, 1 by the height ratio, between blends them. [0..1]
  float MatchWidthOrHeight() const { return matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match);
  /// Screen pixels per reference pixel for a screen-space canvas (as last applied); 1 in world space.
  float ScaleFactor() const { return renderMode == CanvasRenderMode::ScreenSpaceOverlay ? scaleFactor : 1.0f; }
  /// The scale factor a screen-space canvas gets on this screen.
  float ScaleFactorFor(const Screen& screen) const;

  /// Re-places a screen-space root canvas over this screen when its size (or the scaling) changed.
  void ApplyScreen(const Screen& screen);
  /// True when no ancestor has a Canvas.
  bool IsRootCanvas() const;
  /// World position to canvas units (screen pixels for a screen-space canvas).
  Matrix4x4 CanvasFromWorld() const;
  /// Canvas units to world position.
  Matrix4x4 CanvasToWorld() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ForgetAppliedScreen() { appliedWidth = 0; }

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Component> eventCamera;
  int32_t sortingOrder = 0;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 1.0f;
  float scaleFactor = 1.0f;
  int32_t appliedWidth = 0;  ///< Screen size last applied, pixels; 0 when none.
  int32_t appliedHeight = 0;
};

}  // namespace Engine
