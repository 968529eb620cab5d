#include <gtest/gtest.h>

#include "engine/haptics/sdl/SdlHaptics.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace Engine::Testing;

// With or without a gamepad, playing presets works and says nothing (test machines have none,
// so there it is silent).
TEST(SdlHapticsTest, PlaysPresetsQuietlyWhateverDeviceThereIs) {
  LogCapture capture;
  SdlHaptics haptics;
  EXPECT_TRUE(haptics.Play("Drop"));
  EXPECT_TRUE(haptics.Play("Get_Money"));
  EXPECT_FALSE(haptics.Play("Nope"));
  EXPECT_EQ(capture.Lines().size(), 1u);  // Only the unknown preset.
}
