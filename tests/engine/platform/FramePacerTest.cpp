#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/FramePacer.h"
#include "engine/platform/QuitSignal.h"

using namespace Engine::Platform;

namespace {

TEST(FramePacerTest, SleepsTheRestOfEachFrameOnASteadyBeat) {
  FramePacer pacer;
  const double period = 1.0 / 30.0;
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(0.010, 30), period, 1e-9);  // The beat starts here.
  // Frame 2 starts at 0.010 + period and takes 5 ms.
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(0.010 + period + 0.005, 30), period - 0.005, 1e-9);
  // A frame ending 10 ms late starts the next at once, and the beat catches up after.
  EXPECT_EQ(pacer.WaitBeforeNextFrame(0.010 + 3 * period + 0.010, 30), 0.0);
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(0.010 + 3 * period + 0.020, 30), period - 0.020, 1e-9);
}

TEST(FramePacerTest, AFrameLateByMoreThanAPeriodStartsANewBeat) {
  FramePacer pacer;
  const double period = 1.0 / 30.0;
  pacer.WaitBeforeNextFrame(0.0, 30);
  EXPECT_EQ(pacer.WaitBeforeNextFrame(1.0, 30), 0.0);  // A one-second hitch.
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(1.001, 30), period - 0.001, 1e-9);
}

TEST(FramePacerTest, NoTargetRateMeansNoSleep) {
  FramePacer pacer;
  EXPECT_EQ(pacer.WaitBeforeNextFrame(0.0, -1), 0.0);
  EXPECT_EQ(pacer.WaitBeforeNextFrame(0.001, 0), 0.0);
}

TEST(QuitSignalTest, TerminationSignalsAskToQuit) {
  InstallQuitSignalHandlers();
  for (const int signal : {SIGTERM, SIGINT}) {
    ResetQuitSignal();
    EXPECT_FALSE(QuitSignalReceived());
    std::raise(signal);  // Would end the test binary without the handler.
    EXPECT_TRUE(QuitSignalReceived()) << signal;
  }
  ResetQuitSignal();
}

}  // namespace
