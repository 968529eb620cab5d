/*
 * Checks the easing curves by evaluating them: end points and names for the whole enum range,
 * exact values for chosen points, and the highest and lowest values for curves that may or may not
 * leave the range 0 to 1. The helpers walk the enum by number and sample a curve in fixed steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

// Must name the final enumerator: an ease added after it would be left out of the tests that use
// AllEases.
constexpr Ease LastEase = Ease::InOutBounce;

std::vector<Ease> AllEases() {
  std::vector<Ease> eases;
  // Casting each number is valid only while the enumerators run from 0 without gaps.
  for (int32_t i = 0; i <= static_cast<int32_t>(LastEase); ++i) eases.push_back(static_cast<Ease>(i));
  return eases;
}

float PeakOf(Ease ease) {
  float peak = -1e9f;
  // Takes 1001 samples, both ends included. A peak between two samples is slightly underestimated,
  // which the tolerances below allow for.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(ease, static_cast<float>(i) / 1000.0f));
  return peak;
}

float TroughOf(Ease ease) {
  float trough = 1e9f;
  for (int i = 0; i <= 1000; ++i) trough = std::min(trough, Evaluate(ease, static_cast<float>(i) / 1000.0f));
  return trough;
}

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(std::string(ToString(ease)));
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-5f);
  }
}

// Going from value to name and back also shows that no two eases share a name.
TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (Ease ease : AllEases()) {
    const auto parsed = EaseFromName(ToString(ease));
    ASSERT_TRUE(parsed.has_value()) << ToString(ease);
    EXPECT_EQ(*parsed, ease);
  }
  EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
  EXPECT_EQ(EaseFromName("InOutSine"), Ease::InOutSine);
  EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
  EXPECT_FALSE(EaseFromName("outback").has_value());  // Names are exact.
  EXPECT_FALSE(EaseFromName("").has_value());
  EXPECT_FALSE(EaseFromName("Unset").has_value());
}

TEST(EaseTest, DefaultIsOutQuad) { EXPECT_EQ(DefaultEase, Ease::OutQuad); }

TEST(EaseTest, KnownValuesInsideTheCurve) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Some values by hand: InOutQuad at 0.25 is 2 · 0.0625 = 0.125, OutQuint at 0.5 is 1 - 1/32 =
  // 0.96875, and InExpo at 0.5 is 2 to the power -5 = 0.03125. OutBounce first touches 1 at t =
  // 1/2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << ToString(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, BackAndElasticOvershootOthersStayInside) {
  // Out-back with the standard overshoot of 1.70158 peaks about 10 % past the end.
  EXPECT_NEAR(PeakOf(Ease::OutBack), 1.0998f, 1e-3f);
  // The in-curve is the out-curve turned about its middle, so its trough is 1 - 1.0998 = -0.0998.
  EXPECT_NEAR(TroughOf(Ease::InBack), -0.0998f, 1e-3f);
  EXPECT_GT(PeakOf(Ease::InOutBack), 1.05f);
  EXPECT_LT(TroughOf(Ease::InOutBack), -0.05f);
  EXPECT_GT(PeakOf(Ease::OutElastic), 1.2f);
  EXPECT_LT(TroughOf(Ease::InElastic), -0.2f);
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutExpo, Ease::OutBounce, Ease::InOutCirc}) {
    EXPECT_LE(PeakOf(ease), 1.0f + 1e-5f) << ToString(ease);
    EXPECT_GE(TroughOf(ease), -1e-5f) << ToString(ease);
  }
}
