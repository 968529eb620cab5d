/*
 * Checks that vibration requests reach the haptics service by name, stop while the manager is
 * switched off, and lead to a single logged error when no service is installed. The fixture puts a
 * recording service into the test world, and the tests compare the names it collected.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/haptics/Haptics.h"
#include "game/audio/HapticManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;
using Engine::Testing::LogCapture;
using Engine::Testing::TestWorld;

namespace {

class HapticManagerTest : public ::testing::Test {
 protected:
  HapticManagerTest() {
    // The raw pointer is taken before the move, because the service container owns the object from
    // then on.
    auto recording = std::make_unique<Engine::RecordingHaptics>();
    haptics = recording.get();
    world.App().Services().Set<Engine::Haptics>(std::move(recording));
  }

  TestWorld world;
  Engine::RecordingHaptics* haptics = nullptr;
  // Member initialisers run before the constructor body, so the manager exists before the haptics
  // service does and has to find it later than its own creation.
  HapticManager& manager = world.Create("Haptics").AddComponent<HapticManager>();
};

TEST_F(HapticManagerTest, VibratesItsPresetOrANamedOneWhileOn) {
  EXPECT_TRUE(manager.IsOnHaptic());
  manager.preset = "Drop";
  manager.Vibrate();
  manager.Vibrate("Get_Money");
  EXPECT_EQ(haptics->Played(), (std::vector<std::string>{"Drop", "Get_Money"}));
}

TEST_F(HapticManagerTest, SwitchedOffItDoesNothing) {
  manager.SetActiveHaptic(false);
  manager.Vibrate();
  manager.Vibrate("Heavy");
  EXPECT_TRUE(haptics->Played().empty());
  manager.SetActiveHaptic(true);
  manager.Vibrate("Heavy");
  EXPECT_EQ(haptics->Played(), (std::vector<std::string>{"Heavy"}));
}

TEST(HapticManagerServices, WithoutHapticsItSaysSoOnce) {
  TestWorld world;
  auto& manager = world.Create("Haptics").AddComponent<HapticManager>();
  LogCapture capture;
  manager.Vibrate();
  manager.Vibrate("Drop");
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("no haptics service"), std::string::npos);
}

}  // namespace
