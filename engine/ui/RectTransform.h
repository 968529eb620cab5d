#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
// - Units are reference pixels (the canvas's local units); the canvas scales them to the screen.
// - The object's Transform stays the truth for position, rotation, scale and hierarchy:
//   AnchoredPosition is read from and written to the Transform's local position, so game code
//   may move an element through its Transform (on a screen-space canvas, world = screen pixels).
// - Anchors are fractions of the parent's rectangle; the element's size is the anchors' span of
//   the parent plus sizeDelta, and its pivot sits at the anchor point plus anchoredPosition.
// - When a rectangle changes (size, anchors, pivot, or the screen behind a canvas), children keep
//   their anchored positions and sizeDelta and move or stretch with it.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class Canvas;
class Scene;

class RectTransform final : public Component {
 public:
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

  /// A new object with a RectTransform, under parent when given.
  static RectTransform& Create(Scene& scene, std::string name, Transform* parent = nullptr);

  /// Fractions of the parent rectangle, (0, 0) bottom-left to (1, 1) top-right.
  Vector2 AnchorMin() const { return anchorMin; }
  Vector2 AnchorMax() const { return anchorMax; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 minimum, Vector2 maximum);
  /// Fraction of the own rectangle that stays put: (0.5, 0.5) is the centre.
  Vector2 Pivot() const { return pivot; }
  void SetPivot(Vector2 value);
  /// Pivot position relative to the anchor point, reference pixels.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  /// Size beyond the anchors' span of the parent, reference pixels.
  Vector2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vector2 value);
  /// Makes the size along one axis exactly size (reference pixels), the other axis unchanged.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// Actual size, reference pixels.
  Vector2 Size() const;
  /// The rectangle in the own local space (the pivot at the origin), reference pixels.
  UiRect Rect() const;
  /// World positions of the corners: bottom-left, top-left, top-right, bottom-right. On a
  /// screen-space canvas world units are screen pixels.
  std::array<Vector3, 4> WorldCorners() const;
  /// Bounds of the element in its canvas's units (screen pixels on a screen-space canvas, origin
  /// bottom-left); the own local rect when the element is on no canvas.
  UiRect CanvasRect() const;
  /// The root canvas this element is drawn on, or nullptr.
  Canvas* RootCanvas() const;

 private:
  friend class Canvas;
  RectTransform* ParentRectTransform() const;
  UiRect ParentRect() const;
  Vector2 SizeIn(const UiRect& parentRect) const;
  Vector2 AnchorPoint(const UiRect& parentRect) const;
  Vector2 LocalXY() const;
  void SetLocalXY(Vector2 value);
  /// Runs change (which edits anchors, pivot or sizeDelta) keeping the anchored position, then
  /// tells the children if the rectangle changed.
  template <typename Change>
  void ChangeLayout(Change change);
  void OnParentRectChanged(const UiRect& oldParentRect, const UiRect& newParentRect);
  void NotifyChildren(const UiRect& oldRect, const UiRect& newRect) const;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
