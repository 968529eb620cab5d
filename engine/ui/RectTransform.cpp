/*
 * Computes a UI element's rectangle from its parent's on demand and keeps the Transform's local
 * position in step with it. Rect asks the parent for its Rect, and so on upwards; no result is
 * cached. Since only the position is stored, each layout change must measure the anchored offset
 * before the edit, restore it afterwards and pass the old and new rectangles down to the children.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAffine.h"

namespace Engine {

RectTransform& RectTransform::Create(Scene& scene, std::string name, Transform* parent) {
  return scene.CreateGameObject(std::move(name), parent).AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
  const Transform* parent = GetTransform().Parent();
  // Only the direct parent counts: a plain object in between cuts the element off from rectangles
  // higher up.
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() const {
  const RectTransform* parent = ParentRectTransform();
  return parent ? parent->Rect() : UiRect{};
}

Vector2 RectTransform::SizeIn(const UiRect& parentRect) const {
  // With anchors 0 and 1 across a parent 1080 wide, a sizeDelta of -40 gives 1040; with equal
  // anchors the size is sizeDelta itself.
  return {(anchorMax.x - anchorMin.x) * parentRect.width + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parentRect.height + sizeDelta.y};
}

Vector2 RectTransform::AnchorPoint(const UiRect& parentRect) const {
  const float minX = parentRect.x + anchorMin.x * parentRect.width;
  const float maxX = parentRect.x + anchorMax.x * parentRect.width;
  const float minY = parentRect.y + anchorMin.y * parentRect.height;
  const float maxY = parentRect.y + anchorMax.y * parentRect.height;
  // The pivot picks the point between the anchors: for a parent from -540 to 540, anchors 0.25 and
  // 0.75 give -270 and 270, and pivot 0.5 gives 0.
  return {minX + (maxX - minX) * pivot.x, minY + (maxY - minY) * pivot.y};
}

Vector2 RectTransform::LocalXY() const {
  const Vector3 local = GetTransform().LocalPosition();
  return {local.x, local.y};
}

void RectTransform::SetLocalXY(Vector2 value) {
  Transform& transform = GetTransform();
  const Vector3 local = transform.LocalPosition();
  // An unchanged position is not written to the Transform; otherwise z is carried over.
  if (local.x == value.x && local.y == value.y) return;
  transform.SetLocalPosition({value.x, value.y, local.z});
}

Vector2 RectTransform::AnchoredPosition() const { return LocalXY() - AnchorPoint(ParentRect()); }

void RectTransform::SetAnchoredPosition(Vector2 value) { SetLocalXY(AnchorPoint(ParentRect()) + value); }

Vector2 RectTransform::Size() const { return SizeIn(ParentRect()); }

UiRect RectTransform::Rect() const {
  const Vector2 size = Size();
  // The pivot is the local origin, so a 200 by 100 element with pivot (0.5, 0) starts at (-100,
  // 0).
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

template <typename Change>
void RectTransform::ChangeLayout(Change change) {
  const UiRect parentRect = ParentRect();
  // The offset and old rectangle must be taken before change() runs, because both depend on the
  // fields it edits.
  const Vector2 anchored = LocalXY() - AnchorPoint(parentRect);
  const UiRect oldRect = Rect();
  change();
  SetLocalXY(AnchorPoint(parentRect) + anchored);
  NotifyChildren(oldRect, Rect());
}

void RectTransform::SetAnchorMin(Vector2 value) {
  ChangeLayout([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
  ChangeLayout([&] { anchorMax = value; });
}

void RectTransform::SetAnchors(Vector2 minimum, Vector2 maximum) {
  ChangeLayout([&] {
    anchorMin = minimum;
    anchorMax = maximum;
  });
}

void RectTransform::SetPivot(Vector2 value) {
  // Moving the pivot also shifts the local rectangle, so children are told even though the size
  // stays: at width 100, going from 0.5 to 0 moves the left edge from -50 to 0.
  ChangeLayout([&] { pivot = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
  ChangeLayout([&] { sizeDelta = value; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const UiRect parentRect = ParentRect();
  Vector2 delta = sizeDelta;
  if (axis == Axis::Horizontal) {
    delta.x = size - (anchorMax.x - anchorMin.x) * parentRect.width;
  } else {
    delta.y = size - (anchorMax.y - anchorMin.y) * parentRect.height;
  }
  // Solves SizeIn for sizeDelta: a width of 300 between anchors 0 and 1 of a 1080 parent needs
  // -780.
  SetSizeDelta(delta);
}

void RectTransform::OnParentRectChanged(const UiRect& oldParentRect, const UiRect& newParentRect) {
  const Vector2 anchored = LocalXY() - AnchorPoint(oldParentRect);
  // The old size has to come from the rectangle passed in, since the parent already reports its
  // new one.
  const Vector2 oldSize = SizeIn(oldParentRect);
  const UiRect oldRect{-pivot.x * oldSize.x, -pivot.y * oldSize.y, oldSize.x, oldSize.y};
  SetLocalXY(AnchorPoint(newParentRect) + anchored);
  NotifyChildren(oldRect, Rect());
}

void RectTransform::NotifyChildren(const UiRect& oldRect, const UiRect& newRect) const {
  // An unchanged rectangle ends the walk here, so a fixed-size child that merely moves does not
  // disturb its own children.
  if (oldRect == newRect) return;
  for (const Transform* child : GetTransform().Children()) {
    if (RectTransform* childRect = child->GetGameObject().GetComponent<RectTransform>()) {
      childRect->OnParentRectChanged(oldRect, newRect);
    }
  }
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const UiRect rect = Rect();
  const Transform& transform = GetTransform();
  return {transform.TransformPoint({rect.x, rect.y, 0.0f}),
          transform.TransformPoint({rect.x, rect.y + rect.height, 0.0f}),
          transform.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0.0f}),
          transform.TransformPoint({rect.x + rect.width, rect.y, 0.0f})};
}

UiRect RectTransform::CanvasRect() const {
  const UiRect rect = Rect();
  const Canvas* canvas = RootCanvas();
  if (!canvas) return rect;
  // Maps local to world, then world to canvas units.
  const UiAffine toCanvas = UiAffine::FromMatrix(canvas->CanvasFromWorld() * GetTransform().LocalToWorldMatrix());
  float minX = std::numeric_limits<float>::max();
  float minY = minX;
  float maxX = std::numeric_limits<float>::lowest();
  float maxY = maxX;
  for (const Vector2 corner :
       {Vector2{rect.x, rect.y}, Vector2{rect.x, rect.y + rect.height},
        Vector2{rect.x + rect.width, rect.y + rect.height}, Vector2{rect.x + rect.width, rect.y}}) {
    // All four corners are needed because rotation can make any of them the extreme; the result is
    // the upright box around them.
    const Vector2 point = toCanvas.Apply(corner);
    minX = std::min(minX, point.x);
    minY = std::min(minY, point.y);
    maxX = std::max(maxX, point.x);
    maxY = std::max(maxY, point.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* node = &GetTransform(); node; node = node->Parent()) {
    // The search goes on to the top instead of stopping at the first hit, so the outermost canvas
    // wins.
    if (Canvas* canvas = node->GetGameObject().GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

}  // namespace Engine
