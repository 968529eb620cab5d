// Game design, checked in game time: the sensible player completes every shipped stage within
// the stage's target time (its targetMinutes), and the run's own checks (stuck agents, and the
// store's census of items and money) find nothing wrong. Each run
// is a simulated game in fixed frames, so its result does not depend on the machine's speed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "game/sim/PaceMeasures.h"
#include "tests/game/sim/SimFixture.h"

using namespace Tavrin::Sim;
using Tavrin::Sim::Testing::ShippedGame;

namespace {

constexpr float MostMinutes = 90.0f;  ///< Long enough to see how late a stage that misses its target is.

/// The sensible player's game of every shipped stage, played once for the tests below.
class BalanceRegressionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const SimOptions probe = ShippedGame(MostMinutes);
    int32_t stages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*probe.assetDirectory / "Stages")) {
      if (entry.path().extension() == ".json") ++stages;
    }
    runs = new std::vector<SimResult>();
    for (int32_t stage = 1; stage <= stages; ++stage) {
      SimOptions options = ShippedGame(MostMinutes);
      options.stage = stage;
      runs->push_back(RunSimulation(options));
    }
  }
  static void TearDownTestSuite() {
    delete runs;
    runs = nullptr;
  }

  static std::vector<SimResult>* runs;
};

std::vector<SimResult>* BalanceRegressionTest::runs = nullptr;

TEST_F(BalanceRegressionTest, TheSensiblePlayerCompletesEveryStageInItsTargetTime) {
  ASSERT_FALSE(runs->empty());
  for (const SimResult& run : *runs) {
    const SimTimeline& timeline = run.timeline;
    SCOPED_TRACE(::testing::Message() << "stage " << timeline.stage);
    ASSERT_TRUE(run.Ok()) << run.error;
    EXPECT_TRUE(timeline.IsComplete() && timeline.completeTime <= timeline.targetTime)
        << timeline.unlocks.size() << " of " << timeline.coinPlaceCount << " coin places bought, complete at "
        << ClockText(timeline.IsComplete() ? std::optional<float>(timeline.completeTime) : std::nullopt)
        << "; the target is " << ClockText(timeline.targetTime);
    const PaceMeasures pace = MeasurePace(timeline);
    std::printf("stage %d: complete at %s (target %s), shop part at %s, longest gap %s, %zu sales\n", timeline.stage,
                ClockText(pace.stageDone).c_str(), ClockText(pace.stageTarget).c_str(),
                ClockText(pace.shopDone).c_str(), ClockText(pace.longestGap).c_str(), timeline.sales.size());
  }
}

TEST_F(BalanceRegressionTest, TheRunsChecksFindNothingWrong) {
  ASSERT_FALSE(runs->empty());
  for (const SimResult& run : *runs) {
    SCOPED_TRACE(::testing::Message() << "stage " << run.timeline.stage);
    ASSERT_TRUE(run.Ok()) << run.error;
    for (const std::string& problem : run.timeline.problems) ADD_FAILURE() << problem;
  }
}

}  // namespace
