/*
 * Tweens a control between its normal scale and a slightly smaller one. A press records its
 * position and starts the shrink; exit, click, a bound pointer-up or a long drag seen in Update
 * all end in Release, which tweens back. Both tweens aim at values derived from idleScale, so
 * repeated or interrupted presses don't add up.
 */
#include "game/ui/ControlScaleOnClick.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace Tavrin {

void ControlScaleOnClick::Awake() {
  // On a screen 1080 pixels wide the limit is 10.8 pixels.
  dragCheckAmount = static_cast<float>(App().GetScreen().Width()) * 0.01f;
  // The target must be settled first, because the next line reads its scale.
  if (!targetTrans) targetTrans = &GetTransform();
  if (idleScale == Engine::Vector3::Zero()) idleScale = targetTrans->LocalScale();
}

void ControlScaleOnClick::Update() {
  if (!isPointerDown) return;
  const Engine::Vector2 pointer = App().GetInput().PointerPosition();
  const Engine::Vector3 now{pointer.x, pointer.y, 0.0f};
  if (Engine::Vector3::Distance(now, pointerDownPos) > dragCheckAmount) Release();
}

void ControlScaleOnClick::OnPointerDown(const Engine::PointerEventData& eventData) {
  Engine::Transform* target = targetTrans.Get();
  if (!target) return;
  isPointerDown = true;
  pointerDownPos = {eventData.position.x, eventData.position.y, 0.0f};
  Engine::TweenRunner& tweens = Engine::Tweens(*target);
  // Stops a tween still running on the target, so two don't drive its scale at once.
  tweens.Kill(*target);
  tweens.Scale(*target, idleScale * punchScale, TweenSeconds);
}

void ControlScaleOnClick::OnPointerExit(const Engine::PointerEventData& eventData) {
  (void)eventData;
  Release();
}

void ControlScaleOnClick::OnPointerClick(const Engine::PointerEventData& eventData) {
  (void)eventData;
  Release();
}

void ControlScaleOnClick::OnPointerUp(const Engine::PointerEventData& eventData) {
  (void)eventData;
  Release();
}

void ControlScaleOnClick::Release() {
  Engine::Transform* target = targetTrans.Get();
  if (!target) return;
  isPointerDown = false;
  Engine::TweenRunner& tweens = Engine::Tweens(*target);
  tweens.Kill(*target);
  tweens.Scale(*target, idleScale, TweenSeconds);
}

}  // namespace Tavrin
