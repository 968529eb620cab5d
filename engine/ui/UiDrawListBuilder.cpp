// BuildUiDrawList: walks each canvas in drawing order (a parent before its children, siblings in
// order) and writes one item per visible graphic into reused storage.
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {
namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

// One object's place on its canvas, computed at most once per object and shared by the graphics on
// it.
struct Placement {
  UiRect rect;
  float rotationDegrees = 0.0f;
  float scale = 1.0f;  ///< Canvas units per reference pixel along the element's height.
  // The smaller of the two axis scales. With scales of 2 and 0.5 a corner radius of 8 becomes 4.
  float minimumScale = 1.0f;
};

// Returns false, leaving out untouched, for an empty rect or an axis scaled to zero. A null
// canvasFromWorld means the node's world matrix is already in canvas units, as on a screen-space
// canvas.
bool Place(const Transform& node, const RectTransform& rectTransform, const Matrix4x4* canvasFromWorld,
           Placement& out) {
  const UiRect local = rectTransform.Rect();
  if (local.width <= 0.0f || local.height <= 0.0f) return false;
  const Matrix4x4& localToWorld = node.LocalToWorldMatrix();
  const UiAffine toCanvas = UiAffine::FromMatrix(canvasFromWorld ? *canvasFromWorld * localToWorld : localToWorld);
  const float scaleX = toCanvas.axisX.Magnitude();
  const float scaleY = toCanvas.axisY.Magnitude();
  if (scaleX <= 0.0f || scaleY <= 0.0f) return false;
  // The centre is mapped, not a corner, because the item turns about its centre. A 100 by 40 rect
  // centred at canvas point (400, 300) with scale 2 becomes 200 by 80 with its corner at (300,
  // 260), whatever the angle.
  const Vector2 center = toCanvas.Apply(local.Center());
  const float width = local.width * scaleX;
  const float height = local.height * scaleY;
  out.rect = {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
  out.rotationDegrees = std::atan2(toCanvas.axisX.y, toCanvas.axisX.x) * kDegreesPerRadian;
  out.scale = scaleY;
  out.minimumScale = scaleX < scaleY ? scaleX : scaleY;
  return true;
}

// AddItem hands back items that still hold an earlier frame's values, so the text fields are reset
// here too. WriteText does the same for the image fields.
void WriteImage(const Image& image, const Placement& placement, UiDrawItem& item) {
  item.kind = UiDrawKind::Image;
  item.rect = placement.rect;
  item.rotationDegrees = placement.rotationDegrees;
  item.color = image.GetColor();
  // This is the item's own copy, so scaling the radius and border below leaves the component's
  // sprite unchanged.
  item.sprite = image.GetSprite();
  item.sprite.cornerRadius *= placement.minimumScale;
  item.sprite.borderThickness *= placement.minimumScale;
  item.imageType = image.Type();
  item.fillMethod = image.GetFillMethod();
  item.fillAmount = image.Type() == ImageType::Filled ? image.FillAmount() : 1.0f;
  item.fillOrigin = image.FillOrigin();
  item.fillClockwise = image.FillClockwise();
  item.preserveAspect = image.PreserveAspect();
  item.text.clear();
  item.fontSize = 0.0f;
  item.alignment = TextAlignment::UpperLeft;
  item.bold = false;
}

void WriteText(const Text& text, const Placement& placement, UiDrawItem& item) {
  item.kind = UiDrawKind::Text;
  item.rect = placement.rect;
  item.rotationDegrees = placement.rotationDegrees;
  item.color = text.GetColor();
  item.sprite.shape = SpriteShape::Solid;
  item.sprite.cornerRadius = 0.0f;
  item.sprite.borderThickness = 0.0f;
  item.sprite.textureName.clear();
  item.imageType = ImageType::Simple;
  item.fillMethod = FillMethod::Horizontal;
  item.fillAmount = 1.0f;
  item.fillOrigin = 0;
  item.fillClockwise = true;
  item.preserveAspect = false;
  item.text.assign(text.GetText());
  // Follows the height scale only: size 24 at a scale of 1.5 gives 36, even when the width is
  // stretched differently.
  item.fontSize = text.FontSize() * placement.scale;
  item.alignment = text.Alignment();
  item.bold = text.Bold();
}

// An inactive object hides its whole subtree, while one that cannot be placed loses only its own
// graphics.
void WriteSubtree(const Transform& node, const Matrix4x4* canvasFromWorld, UiDrawList& out) {
  const GameObject& object = node.GetGameObject();
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
  const RectTransform* rectTransform = nullptr;
  bool placed = false;
  bool placeable = true;
  Placement placement;
  for (const auto& component : object.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (!graphic || !graphic->IsActiveAndEnabled() || graphic->IsDestroyRequested()) continue;
    // Skips drawing only. UiRaycaster does not look at alpha, so a fully transparent graphic can
    // still take presses.
    if (graphic->GetColor().a <= 0.0f) continue;
    const auto* text = dynamic_cast<const Text*>(graphic);
    if (text && text->GetText().empty()) continue;
    // Placement waits for the first visible graphic, so objects with nothing to draw skip the
    // matrix work.
    if (!placed && placeable) {
      rectTransform = object.GetComponent<RectTransform>();
      placeable = rectTransform && Place(node, *rectTransform, canvasFromWorld, placement);
      placed = true;
    }
    // Leaves the component loop, not the function, so the children are still visited.
    if (!placeable) break;
    if (text) {
      WriteText(*text, placement, out.AddItem());
    } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      WriteImage(*image, placement, out.AddItem());
    }
  }
  for (const Transform* child : node.Children()) WriteSubtree(*child, canvasFromWorld, out);
}

}  // namespace

void BuildUiDrawList(Scene& scene, const Screen& screen, UiDrawList& out) {
  out.Clear();
  for (Canvas* canvas : scene.Service<CanvasRegistry>().CanvasesInDrawOrder()) {
    canvas->ApplyScreen(screen);
    // Must come before the subtree walk, because AddItem counts each item into the last canvas.
    // The reference is used only until the next AddCanvas, which may move the storage.
    UiDrawCanvas& entry = out.AddCanvas();
    entry.renderMode = canvas->RenderMode();
    entry.canvasToWorld = canvas->CanvasToWorld();
    entry.sortingOrder = canvas->SortingOrder();
    entry.scaleFactor = canvas->ScaleFactor();
    if (entry.renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
      WriteSubtree(canvas->GetTransform(), nullptr, out);
    } else {
      const Matrix4x4 canvasFromWorld = canvas->CanvasFromWorld();
      WriteSubtree(canvas->GetTransform(), &canvasFromWorld, out);
    }
  }
}

}  // namespace Engine
