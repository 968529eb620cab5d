/*
 * Computes a pose curve's value from a clip's progress and gives pose properties their names as
 * text.
 */
#include "engine/anim/AnimationPose.h"

namespace Engine {

std::string_view ToString(PoseProperty property) {
  switch (property) {
    case PoseProperty::RotateAbout:
      return "RotateAbout";
    case PoseProperty::Scale:
      return "Scale";
    case PoseProperty::Bob:
      return "Bob";
  }
  return "?";
}

float PoseCurve::ValueAt(float progress) const {
  // With pingPong, progress 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5.
  const float shaped = pingPong ? (progress < 0.5f ? 2.0f * progress : 2.0f - 2.0f * progress) : progress;
  return from + (to - from) * Evaluate(ease, shaped);
}

}  // namespace Engine
