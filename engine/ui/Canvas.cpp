#include "engine/ui/Canvas.h"

#include <cassert>
#include <cmath>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventCamera.h"

namespace Engine {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
  if (renderMode == mode) return;
  renderMode = mode;
  ForgetAppliedScreen();
  if (IsActiveAndEnabled()) ApplyScreen(App().GetScreen());
}

const UiEventCamera* Canvas::EventRayCamera() const {
  const Component* camera = eventCamera.Get();
  if (!camera || !camera->IsActiveAndEnabled()) return nullptr;
  return dynamic_cast<const UiEventCamera*>(camera);
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
  assert(resolution.x > 0.0f && resolution.y > 0.0f && "Canvas reference resolution must be positive");
  referenceResolution = resolution;
  ForgetAppliedScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight = Mathf::Clamp01(match);
  ForgetAppliedScreen();
}

float Canvas::ScaleFactorFor(const Screen& screen) const {
  // Blend in log space, so that matching halfway between a 2x wider and a 2x taller screen gives 1.
  const float logWidth = std::log2(static_cast<float>(screen.Width()) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(screen.Height()) / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

void Canvas::ApplyScreen(const Screen& screen) {
  // The parent walk last: this runs every frame, the screen seldom changes.
  if (renderMode != CanvasRenderMode::ScreenSpaceOverlay) return;
  if (screen.Width() == appliedWidth && screen.Height() == appliedHeight) return;
  if (!IsRootCanvas()) return;
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  appliedWidth = screen.Width();
  appliedHeight = screen.Height();
  scaleFactor = ScaleFactorFor(screen);
  const float width = static_cast<float>(appliedWidth);
  const float height = static_cast<float>(appliedHeight);
  Transform& transform = GetTransform();
  transform.SetLocalRotation(Quaternion::Identity());
  transform.SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({width / scaleFactor, height / scaleFactor});
  transform.SetLocalPosition({width * 0.5f, height * 0.5f, 0.0f});
}

bool Canvas::IsRootCanvas() const {
  // Canvas is final: comparing types is enough, and much cheaper than a dynamic_cast per
  // component of every ancestor (this runs for every canvas every frame).
  for (const Transform* node = GetTransform().Parent(); node; node = node->Parent()) {
    for (const auto& component : node->GetGameObject().Components()) {
      const Component& held = *component;
      if (typeid(held) == typeid(Canvas) && !held.IsDestroyRequested()) return false;
    }
  }
  return true;
}

Matrix4x4 Canvas::CanvasFromWorld() const {
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return Matrix4x4::Identity();
  return GetTransform().WorldToLocalMatrix();
}

Matrix4x4 Canvas::CanvasToWorld() const {
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return Matrix4x4::Identity();
  return GetTransform().LocalToWorldMatrix();
}

void Canvas::Awake() {
  if (GetComponent<RectTransform>()) return;
  // Children laid out before this had an empty parent rect: start from that, so the first
  // ApplyScreen moves them by their anchors.
  GetGameObject().AddComponent<RectTransform>().sizeDelta = Vector2::Zero();
}

void Canvas::OnEnable() {
  GetScene().Service<CanvasRegistry>().Add(*this);
  ApplyScreen(App().GetScreen());
}

void Canvas::OnDisable() {
  if (CanvasRegistry* registry = GetScene().FindService<CanvasRegistry>()) registry->Remove(*this);
}

}  // namespace Engine
