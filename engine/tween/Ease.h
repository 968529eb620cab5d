#pragma once
// Easing curves: pure functions of progress t in 0..1, giving 0 at t = 0 and 1 at t = 1.
// Back and elastic curves leave 0..1 on the way (overshoot); the caller must not clamp them.
// Authored data names an ease by its member name ("OutBack", "InOutSine", "Linear").
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease : int32_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The ease a tween gets when none is set.
inline constexpr Ease DefaultEase = Ease::OutQuad;

/// Overshoot of the back curves (OutBack peaks at about 1.1).
inline constexpr float BackOvershoot = 1.70158f;

/// Eased progress of t (0..1) for an ease.
float Evaluate(Ease ease, float t);

/// The ease of a member name, or nothing for an unknown name (the caller reports it).
std::optional<Ease> EaseFromName(std::string_view name);
/// The member name of an ease ("OutBack").
std::string_view ToString(Ease ease);

namespace Eases {
float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);
}  // namespace Eases

}  // namespace Engine
