/*
 * Checks the haptic preset table and how Play looks names up in it. RecordingHaptics keeps the
 * names it played, so the tests can read them back instead of needing a device. Play returns false
 * for an unknown name, and SetPreset adds an entry or replaces the one with the same name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/haptics/Haptics.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace Engine::Testing;

TEST(HapticsTest, RecordsThePresetsPlayedInOrder) {
  RecordingHaptics haptics;
  EXPECT_TRUE(haptics.Play("Drop"));
  EXPECT_TRUE(haptics.Play("Get_Money"));
  EXPECT_TRUE(haptics.Play("Cost_Money"));
  EXPECT_TRUE(haptics.Play("Drop"));
  EXPECT_EQ(haptics.Played(), (std::vector<std::string>{"Drop", "Get_Money", "Cost_Money", "Drop"}));
}

TEST(HapticsTest, DefaultPresetsAreUsableVibrations) {
  for (const HapticPreset& preset : DefaultHapticPresets()) {
    SCOPED_TRACE(preset.name);
    EXPECT_GT(preset.duration, 0.0f);
    EXPECT_LE(preset.duration, 0.5f);
    // At least one of the two strengths has to be above zero, or the preset could not be felt.
    EXPECT_GT(preset.lowFrequency + preset.highFrequency, 0.0f);
    EXPECT_LE(std::max(preset.lowFrequency, preset.highFrequency), 1.0f);
  }
  RecordingHaptics haptics;
  for (const char* name : {"Selection", "Light", "Medium", "Heavy", "Success", "Warning", "Failure"}) {
    EXPECT_NE(haptics.FindPreset(name), nullptr) << name;
  }
}

TEST(HapticsTest, UnknownPresetPlaysNothingAndIsReportedOnce) {
  RecordingHaptics haptics;
  LogCapture capture;
  EXPECT_FALSE(haptics.Play("Earthquake"));
  EXPECT_FALSE(haptics.Play("Earthquake"));
  EXPECT_TRUE(haptics.Played().empty());
  // Two failed calls with the same name give a single error, so a repeated request does not flood
  // the log.
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("'Earthquake'"), std::string::npos);
}

TEST(HapticsTest, PresetsCanBeAddedAndReplaced) {
  RecordingHaptics haptics;
  haptics.SetPreset({"Earthquake", 1.0f, 1.0f, 0.4f});
  haptics.SetPreset({"Drop", 0.5f, 0.5f, 0.1f});
  EXPECT_TRUE(haptics.Play("Earthquake"));
  ASSERT_NE(haptics.FindPreset("Drop"), nullptr);
  EXPECT_EQ(haptics.FindPreset("Drop")->duration, 0.1f);
  SilentHaptics silent;
  // SilentHaptics still reports success for a known preset.
  EXPECT_TRUE(silent.Play("Drop"));
}
