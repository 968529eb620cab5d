/*
 * Finds the graphic under a point by searching in the reverse of drawing order, so what is drawn
 * last is found first. Screen-space and world-space searches both end in RaycastCanvas, which
 * expects a point in canvas units: the screen pixel itself for an overlay, or the spot where the
 * camera's ray meets the canvas plane.
 */
#include "engine/ui/UiRaycaster.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiEventCamera.h"

namespace Engine {
namespace {

// Takes the point back into the element's own space, where the rect is axis-aligned whatever the
// rotation. With origin (100, 100) and scale 2, canvas point (120, 110) becomes local (10, 5).
// Points on the edge count as inside.
bool Touches(const Graphic& graphic, const UiAffine& toCanvas, Vector2 canvasPoint) {
  const RectTransform* rectTransform = graphic.GetRectTransform();
  if (!rectTransform) return false;
  const UiRect rect = rectTransform->Rect();
  if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
  Vector2 local;
  return toCanvas.TryInverse(canvasPoint, local) && rect.Contains(local);
}

// Children are tried before the node's own graphics, last sibling first. A parent's rect does not
// limit them, so a child lying outside it can still be hit.
Graphic* HitInSubtree(const Transform& node, const Matrix4x4* canvasFromWorld, Vector2 canvasPoint) {
  const GameObject& object = node.GetGameObject();
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return nullptr;
  const auto& children = node.Children();
  for (size_t i = children.size(); i-- > 0;) {
    if (Graphic* hit = HitInSubtree(*children[i], canvasFromWorld, canvasPoint)) return hit;
  }
  const auto& components = object.Components();
  for (size_t i = components.size(); i-- > 0;) {
    auto* graphic = dynamic_cast<Graphic*>(components[i].get());
    if (!graphic || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled() || graphic->IsDestroyRequested()) {
      continue;
    }
    const Matrix4x4& localToWorld = node.LocalToWorldMatrix();
    const UiAffine toCanvas = UiAffine::FromMatrix(canvasFromWorld ? *canvasFromWorld * localToWorld : localToWorld);
    if (Touches(*graphic, toCanvas, canvasPoint)) return graphic;
  }
  return nullptr;
}

}  // namespace

Graphic* UiRaycaster::RaycastCanvas(const Canvas& canvas, Vector2 canvasPoint) {
  if (canvas.RenderMode() == CanvasRenderMode::ScreenSpaceOverlay) {
    return HitInSubtree(canvas.GetTransform(), nullptr, canvasPoint);
  }
  const Matrix4x4 canvasFromWorld = canvas.CanvasFromWorld();
  return HitInSubtree(canvas.GetTransform(), &canvasFromWorld, canvasPoint);
}

Graphic* UiRaycaster::RaycastScreenSpace(std::span<Canvas* const> canvasesInDrawOrder, Vector2 screenPixels) {
  for (size_t i = canvasesInDrawOrder.size(); i-- > 0;) {
    const Canvas& canvas = *canvasesInDrawOrder[i];
    if (canvas.RenderMode() != CanvasRenderMode::ScreenSpaceOverlay) continue;
    if (Graphic* hit = RaycastCanvas(canvas, screenPixels)) return hit;
  }
  return nullptr;
}

Graphic* UiRaycaster::RaycastWorldSpace(std::span<Canvas* const> canvasesInDrawOrder, Vector2 screenPixels,
                                        const Screen& screen) {
  Graphic* best = nullptr;
  int32_t bestOrder = std::numeric_limits<int32_t>::min();
  float bestDistance = std::numeric_limits<float>::max();
  for (const Canvas* canvas : canvasesInDrawOrder) {
    if (canvas->RenderMode() != CanvasRenderMode::WorldSpace) continue;
    const UiEventCamera* camera = canvas->EventRayCamera();
    Vector3 rayOrigin;
    Vector3 rayDirection;
    if (!camera || !camera->ScreenPointToRay(screenPixels, screen, rayOrigin, rayDirection)) continue;
    const Matrix4x4 canvasToWorld = canvas->CanvasToWorld();
    const Vector3 planePoint = canvasToWorld.GetPosition();
    const Vector3 planeNormal = canvasToWorld.MultiplyVector(Vector3::Forward());
    const float facing = Vector3::Dot(rayDirection, planeNormal);
    // The ray runs almost parallel to the canvas plane, and dividing by facing would give a
    // useless distance. The sign is not tested, so a canvas can also be hit from behind.
    if (std::fabs(facing) <= 1e-8f) continue;
    // Counted in lengths of rayDirection; a negative value means the plane lies behind the ray's
    // origin.
    const float distance = Vector3::Dot(planePoint - rayOrigin, planeNormal) / facing;
    if (distance < 0.0f) continue;
    // Sorting order comes first and distance only breaks ties: order 1 at distance 5 beats order 0
    // at distance 2.
    const bool better =
        canvas->SortingOrder() > bestOrder || (canvas->SortingOrder() == bestOrder && distance < bestDistance);
    if (!better) continue;
    const Vector3 canvasPoint = canvas->CanvasFromWorld().MultiplyPoint3x4(rayOrigin + rayDirection * distance);
    // The best values change only on a real hit, so a nearer canvas with nothing under the ray
    // does not block one behind it.
    if (Graphic* hit = RaycastCanvas(*canvas, {canvasPoint.x, canvasPoint.y})) {
      best = hit;
      bestOrder = canvas->SortingOrder();
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace Engine
