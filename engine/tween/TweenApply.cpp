/*
 * Moves values between a tween slot and the object it animates. CaptureStart has to run before the
 * first Apply of a transform tween, since it fills the from-values, and for rotations the end
 * rotation, that Apply blends between. Apply then writes one blended value per call, or the stored
 * end value when atEnd is set. Blending is unclamped throughout so that overshooting eases can
 * pass the target. Both switch on the tween's kind, so a new kind needs a case in each.
 */
#include "engine/tween/TweenApply.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine::TweenDetail {

namespace {

// Height above the straight path: one parabola of height power per hop.
float JumpHeight(float eased, float power, int32_t jumpCount) {
  // With 2 jumps, eased 0.25 gives hops 0.5 and phase 0.5, the top of the first hop: 4 * power *
  // 0.25 = power. At eased 0.5 the phase is back to 0, a landing. The clamp keeps an overshooting
  // ease from starting another hop, as 1.05 counts as 1 and gives height 0.
  const float hops = Mathf::Clamp01(eased) * static_cast<float>(jumpCount);
  const float phase = hops - std::floor(hops);
  return 4.0f * power * phase * (1.0f - phase);
}

// An unchecked downcast: use it only for kinds whose target is a Transform. Float and Color tweens
// never come through here.
Transform& AsTransform(Object& target) { return static_cast<Transform&>(target); }

}  // namespace

void CaptureStart(TweenSlot& tween, Object& target) {
  switch (tween.kind) {
    case TweenKind::Move:
    case TweenKind::Jump:
      tween.fromVector = AsTransform(target).Position();
      break;
    case TweenKind::LocalMove:
      tween.fromVector = AsTransform(target).LocalPosition();
      break;
    case TweenKind::Scale:
      tween.fromVector = AsTransform(target).LocalScale();
      break;
    case TweenKind::ScaleY:
      tween.fromValue = AsTransform(target).LocalScale().y;
      break;
    case TweenKind::LocalRotate:
      tween.fromRotation = AsTransform(target).LocalRotation();
      // The Euler angles are converted once here, and Apply then slerps between two fixed
      // rotations.
      tween.toRotation = Quaternion::Euler(tween.toVector);
      break;
    case TweenKind::Rotate:
      tween.fromRotation = AsTransform(target).Rotation();
      tween.toRotation = Quaternion::Euler(tween.toVector);
      break;
    case TweenKind::LookAt: {
      Transform& transform = AsTransform(target);
      tween.fromRotation = transform.Rotation();
      // The direction is taken once, from where the object stands at the start. Moving it during
      // the tween does not re-aim it.
      const Vector3 direction = tween.toVector - transform.Position();
      // Already at the point: keep facing as it is rather than snapping to identity.
      tween.toRotation =
          direction.SqrMagnitude() < 1e-10f ? tween.fromRotation : Quaternion::LookRotation(direction, tween.up);
      break;
    }
    // Nothing is read from the target for these: Float and Color blend between values already in
    // the slot.
    case TweenKind::Float:
    case TweenKind::Color:
    case TweenKind::DelayedCall:
      break;
  }
}

// At the end the eased value is ignored and the stored end value is written, so rounding in the
// blend leaves no residue. A null target stops every kind, including Float and Color, whose
// setters then do not run.
void Apply(TweenSlot& tween, Object* target, float eased, bool atEnd) {
  if (tween.kind == TweenKind::DelayedCall || !target) return;
  switch (tween.kind) {
    case TweenKind::Move:
      AsTransform(*target).SetPosition(atEnd ? tween.toVector
                                             : Vector3::LerpUnclamped(tween.fromVector, tween.toVector, eased));
      break;
    case TweenKind::LocalMove:
      AsTransform(*target).SetLocalPosition(atEnd ? tween.toVector
                                                  : Vector3::LerpUnclamped(tween.fromVector, tween.toVector, eased));
      break;
    case TweenKind::Jump: {
      if (atEnd) {
        AsTransform(*target).SetPosition(tween.toVector);
        break;
      }
      // The arc is added to the world y of the straight path. Going from y = 0 to y = 2 with power
      // 3 and one jump, eased 0.5 gives 1 + 3 = 4.
      Vector3 position = Vector3::LerpUnclamped(tween.fromVector, tween.toVector, eased);
      position.y += JumpHeight(eased, tween.jumpPower, tween.jumpCount);
      AsTransform(*target).SetPosition(position);
      break;
    }
    case TweenKind::Scale:
      AsTransform(*target).SetLocalScale(atEnd ? tween.toVector
                                               : Vector3::LerpUnclamped(tween.fromVector, tween.toVector, eased));
      break;
    case TweenKind::ScaleY: {
      // Reads the current scale on each call and replaces only y, so changes made to x and z
      // during the tween survive.
      Transform& transform = AsTransform(*target);
      Vector3 scale = transform.LocalScale();
      scale.y = atEnd ? tween.toValue : Mathf::LerpUnclamped(tween.fromValue, tween.toValue, eased);
      transform.SetLocalScale(scale);
      break;
    }
    case TweenKind::LocalRotate:
      AsTransform(*target).SetLocalRotation(atEnd ? tween.toRotation
                                                  : Quaternion::SlerpUnclamped(tween.fromRotation, tween.toRotation, eased));
      break;
    case TweenKind::Rotate:
    case TweenKind::LookAt:
      AsTransform(*target).SetRotation(atEnd ? tween.toRotation
                                             : Quaternion::SlerpUnclamped(tween.fromRotation, tween.toRotation, eased));
      break;
    case TweenKind::Float:
      // A tween without a setter is skipped, as there is nothing to write to.
      if (tween.floatSetter) {
        tween.floatSetter(atEnd ? tween.toValue : Mathf::LerpUnclamped(tween.fromValue, tween.toValue, eased));
      }
      break;
    case TweenKind::Color:
      if (tween.colorSetter) {
        const Color& a = tween.fromColor;
        const Color& b = tween.toColor;
        tween.colorSetter(atEnd ? b
                                : Color{Mathf::LerpUnclamped(a.r, b.r, eased), Mathf::LerpUnclamped(a.g, b.g, eased),
                                        Mathf::LerpUnclamped(a.b, b.b, eased), Mathf::LerpUnclamped(a.a, b.a, eased)});
      }
      break;
    case TweenKind::DelayedCall:
      break;
  }
}

}  // namespace Engine::TweenDetail
