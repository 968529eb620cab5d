/*
 * Computes easing curves and finds them by enum value or by name. The curves are stateless
 * functions: the power families share three helpers, and the bounce curves are all built from
 * OutBounce. A table holds one name and function pointer per ease, with the enum value as row
 * number. Evaluate and ToString index it directly, while EaseFromName searches it and turns the
 * row number back into an Ease.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

namespace Eases {

namespace {
constexpr float HalfPi = Mathf::Pi * 0.5f;
// About 2.595. The in-out curve needs a larger overshoot constant than the one-sided curves
// because each half is drawn at half height.
constexpr float BackInOut = BackOvershoot * 1.525f;
// A factor on the sine's argument, not a duration: with 10t inside the sine, one full wave takes 3
// / 10 = 0.3 of the progress. The in-out version below uses 20t, so its wave takes 4.5 / 20 =
// 0.225.
constexpr float ElasticPeriod = 2.0f * Mathf::Pi / 3.0f;
constexpr float ElasticInOutPeriod = 2.0f * Mathf::Pi / 4.5f;

float Power(float t, int exponent) {
  float result = 1.0f;
  for (int i = 0; i < exponent; ++i) result *= t;
  return result;
}
float InPower(float t, int exponent) { return Power(t, exponent); }
// t - 1 is negative, so its even powers come out positive and must be subtracted, while odd powers
// are already negative. At t = 0.5, exponent 2 gives 1 - 0.25 = 0.75 and exponent 3 gives 1 -
// 0.125 = 0.875.
float OutPower(float t, int exponent) {
  const float sign = (exponent % 2 == 0) ? -1.0f : 1.0f;
  return 1.0f + sign * Power(t - 1.0f, exponent);
}
// Two half-size power curves, the second mirrored, meeting at 0.5. With exponent 2, t = 0.25 gives
// 0.5 * 0.5 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPower(float t, int exponent) {
  if (t < 0.5f) return Power(2.0f * t, exponent) * 0.5f;
  return 1.0f - Power(-2.0f * t + 2.0f, exponent) * 0.5f;
}
}  // namespace

float Linear(float t) { return t; }

float InSine(float t) { return 1.0f - std::cos(t * HalfPi); }
float OutSine(float t) { return std::sin(t * HalfPi); }
float InOutSine(float t) { return -(std::cos(Mathf::Pi * t) - 1.0f) * 0.5f; }

float InQuad(float t) { return InPower(t, 2); }
float OutQuad(float t) { return OutPower(t, 2); }
float InOutQuad(float t) { return InOutPower(t, 2); }
float InCubic(float t) { return InPower(t, 3); }
float OutCubic(float t) { return OutPower(t, 3); }
float InOutCubic(float t) { return InOutPower(t, 3); }
float InQuart(float t) { return InPower(t, 4); }
float OutQuart(float t) { return OutPower(t, 4); }
float InOutQuart(float t) { return InOutPower(t, 4); }
float InQuint(float t) { return InPower(t, 5); }
float OutQuint(float t) { return OutPower(t, 5); }
float InOutQuint(float t) { return InOutPower(t, 5); }

// The exponential curves are pinned at their ends: 2^-10 is not quite 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
}

// Circles are clamped inside the square root so a value a hair outside 0..1 gives no NaN.
float InCirc(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }
float OutCirc(float t) { return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
float InOutCirc(float t) {
  if (t < 0.5f) return (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) * 0.5f;
  const float u = -2.0f * t + 2.0f;
  return (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f) * 0.5f;
}

// The squared term wins early on, so the curve first dips below 0: t = 0.5 gives about 0.338 -
// 0.425 = -0.088.
float InBack(float t) { return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t; }
float OutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
}
float InOutBack(float t) {
  if (t < 0.5f) return (2.0f * t) * (2.0f * t) * ((BackInOut + 1.0f) * 2.0f * t - BackInOut) * 0.5f;
  // u runs from -1 to 0 over the second half. At u = -1 the overshoot terms cancel and leave (-1 +
  // 2) * 0.5 = 0.5, where the first half ended.
  const float u = 2.0f * t - 2.0f;
  return (u * u * ((BackInOut + 1.0f) * u + BackInOut) + 2.0f) * 0.5f;
}

// The formula gives about -0.0005 at t = 0, hence the pinned start. The 10.75 shift puts the sine
// at -1 when t = 1, so the curve arrives at 1.
float InElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticPeriod);
}
float OutElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticPeriod) + 1.0f;
}
float InOutElastic(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // The 11.125 shift makes wave -1 at t = 0.5, where both powers are 1, so both branches give 0.5
  // and join without a jump.
  const float wave = std::sin((20.0f * t - 11.125f) * ElasticInOutPeriod);
  return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) * 0.5f
                  : std::pow(2.0f, -20.0f * t + 10.0f) * wave * 0.5f + 1.0f;
}

// Four parabolas of the same steepness, each reaching 1 where it meets the next. Since n = d * d,
// the first hits 1 at t = 1 / d, about 0.364. The later ones shift t to the middle of their arc,
// where the curve dips to 0.75, 0.9375 and 0.984375. For t = 0.5 the second arc gives 0.015625 +
// 0.75 = 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
// Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 - 0.765625) *
// 0.5, about 0.117.
float InOutBounce(float t) {
  return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

}  // namespace Eases

namespace {

struct EaseEntry {
  std::string_view name;
  float (*function)(float);
};

// Indexed by the enum's value; the static_assert below keeps the two in step.
constexpr std::array<EaseEntry, 31> Table{{
    {"Linear", Eases::Linear},           {"InSine", Eases::InSine},
    {"OutSine", Eases::OutSine},         {"InOutSine", Eases::InOutSine},
    {"InQuad", Eases::InQuad},           {"OutQuad", Eases::OutQuad},
    {"InOutQuad", Eases::InOutQuad},     {"InCubic", Eases::InCubic},
    {"OutCubic", Eases::OutCubic},       {"InOutCubic", Eases::InOutCubic},
    {"InQuart", Eases::InQuart},         {"OutQuart", Eases::OutQuart},
    {"InOutQuart", Eases::InOutQuart},   {"InQuint", Eases::InQuint},
    {"OutQuint", Eases::OutQuint},       {"InOutQuint", Eases::InOutQuint},
    {"InExpo", Eases::InExpo},           {"OutExpo", Eases::OutExpo},
    {"InOutExpo", Eases::InOutExpo},     {"InCirc", Eases::InCirc},
    {"OutCirc", Eases::OutCirc},         {"InOutCirc", Eases::InOutCirc},
    {"InBack", Eases::InBack},           {"OutBack", Eases::OutBack},
    {"InOutBack", Eases::InOutBack},     {"InElastic", Eases::InElastic},
    {"OutElastic", Eases::OutElastic},   {"InOutElastic", Eases::InOutElastic},
    {"InBounce", Eases::InBounce},       {"OutBounce", Eases::OutBounce},
    {"InOutBounce", Eases::InOutBounce},
}};
// Compares the row count with the last member's value. A new ease therefore needs its row at the
// same position as in the enum, and a member added after InOutBounce needs this line changed as
// well.
static_assert(static_cast<size_t>(Ease::InOutBounce) + 1 == Table.size(), "ease table out of step with Ease");

// A value outside the table, for instance one cast from bad data, falls back to the row of
// DefaultEase. Negative values become huge when cast to size_t, so the single comparison catches
// them too.
const EaseEntry& EntryOf(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  return index < Table.size() ? Table[index] : Table[static_cast<size_t>(DefaultEase)];
}

}  // namespace

float Evaluate(Ease ease, float t) { return EntryOf(ease).function(t); }

// The match is exact and case-sensitive: "OutBack" is found, "outback" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < Table.size(); ++i) {
    if (Table[i].name == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view ToString(Ease ease) { return EntryOf(ease).name; }

}  // namespace Engine
