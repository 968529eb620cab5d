// The kinds of tween a runner makes: each records its end value and options on a fresh record.
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace Engine {

using TweenDetail::TweenKind;

// Create hands back a record that is already active and reset to defaults, so only the end value
// is left to fill in. No start value is read here: AdvanceTo captures it from the target once the
// delay is over.
TweenBuilder TweenRunner::Move(Transform& target, Vector3 worldPosition, float duration) {
  TweenBuilder builder = Create(TweenKind::Move, &target, duration);
  SlotAt(builder.handle.slot).toVector = worldPosition;
  return builder;
}

TweenBuilder TweenRunner::LocalMove(Transform& target, Vector3 localPosition, float duration) {
  TweenBuilder builder = Create(TweenKind::LocalMove, &target, duration);
  SlotAt(builder.handle.slot).toVector = localPosition;
  return builder;
}

TweenBuilder TweenRunner::Jump(Transform& target, Vector3 worldPosition, float jumpPower, int32_t jumpCount,
                               float duration) {
  TweenBuilder builder = Create(TweenKind::Jump, &target, duration);
  TweenSlot& tween = SlotAt(builder.handle.slot);
  tween.toVector = worldPosition;
  tween.jumpPower = jumpPower;
  // At least one hop is kept: a jumpCount of 0 or -3 is stored as 1.
  tween.jumpCount = std::max(1, jumpCount);
  return builder;
}

// Forwards to the per-axis overload, so 0.5 becomes an end scale of (0.5, 0.5, 0.5).
TweenBuilder TweenRunner::Scale(Transform& target, float uniformScale, float duration) {
  return Scale(target, Vector3{uniformScale, uniformScale, uniformScale}, duration);
}

TweenBuilder TweenRunner::Scale(Transform& target, Vector3 localScale, float duration) {
  TweenBuilder builder = Create(TweenKind::Scale, &target, duration);
  SlotAt(builder.handle.slot).toVector = localScale;
  return builder;
}

// The single axis goes in toValue, not toVector as for the other transform tweens.
TweenBuilder TweenRunner::ScaleY(Transform& target, float y, float duration) {
  TweenBuilder builder = Create(TweenKind::ScaleY, &target, duration);
  SlotAt(builder.handle.slot).toValue = y;
  return builder;
}

TweenBuilder TweenRunner::LocalRotate(Transform& target, Vector3 eulerDegrees, float duration) {
  TweenBuilder builder = Create(TweenKind::LocalRotate, &target, duration);
  // Kept as Euler degrees; nothing is converted to a quaternion at this point.
  SlotAt(builder.handle.slot).toVector = eulerDegrees;
  return builder;
}

TweenBuilder TweenRunner::Rotate(Transform& target, Vector3 eulerDegrees, float duration) {
  TweenBuilder builder = Create(TweenKind::Rotate, &target, duration);
  SlotAt(builder.handle.slot).toVector = eulerDegrees;
  return builder;
}

TweenBuilder TweenRunner::LookAt(Transform& target, Vector3 worldPoint, float duration, Vector3 up) {
  TweenBuilder builder = Create(TweenKind::LookAt, &target, duration);
  TweenSlot& tween = SlotAt(builder.handle.slot);
  tween.toVector = worldPoint;
  tween.up = up;
  return builder;
}

TweenBuilder TweenRunner::To(Object& target, float from, float to, float duration, FloatSetter setter) {
  TweenBuilder builder = Create(TweenKind::Float, &target, duration);
  TweenSlot& tween = SlotAt(builder.handle.slot);
  // Both ends come from the caller, so this kind has its start value before the delay has even
  // begun.
  tween.fromValue = from;
  tween.toValue = to;
  tween.floatSetter = std::move(setter);
  return builder;
}

TweenBuilder TweenRunner::To(Object& target, Color from, Color to, float duration, ColorSetter setter) {
  TweenBuilder builder = Create(TweenKind::Color, &target, duration);
  TweenSlot& tween = SlotAt(builder.handle.slot);
  tween.fromColor = from;
  tween.toColor = to;
  tween.colorSetter = std::move(setter);
  return builder;
}

TweenBuilder TweenRunner::DelayedCall(float seconds, Callback action, bool realtime) {
  // Without a target, no object's death cancels the call and Kill(target) passes it by; its handle
  // or KillAll still ends it. With zero duration it finishes in the first pass that reaches the
  // delay: for 0.5 seconds and steps of 0.2, the third pass, at 0.6.
  TweenBuilder builder = Create(TweenKind::DelayedCall, nullptr, 0.0f);
  TweenSlot& tween = SlotAt(builder.handle.slot);
  // A negative wait counts as 0, which still means the runner's next pass, not an immediate call.
  tween.delay = std::max(0.0f, seconds);
  tween.realtime = realtime;
  tween.onComplete = std::move(action);
  return builder;
}

}  // namespace Engine
