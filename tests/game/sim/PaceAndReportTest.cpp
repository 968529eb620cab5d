// The pace measures of a timeline, the files of a run and the balance table read back from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/data/Const.h"
#include "game/sim/BalanceTable.h"
#include "game/sim/PaceMeasures.h"
#include "game/sim/SimReport.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin::Sim;

namespace {

// The price is 100 x order and the name is "Place" plus the order, so order 3 is Place3 at 300,
// the row the balance table test looks for. The type has to name a CoinPlaceType, because the
// parsed value is dereferenced at once; the cafe flag is worked out from it.
UnlockRecord Unlock(int32_t order, const char* type, float time) {
  const bool cafe = Tavrin::Const::CoinPlaces::IsCafePlace(*Tavrin::EnumFromString<Tavrin::CoinPlaceType>(type));
  return {order, type, std::string("Place") + std::to_string(order), 100 * order, time, cafe};
}

/// Five coin places, the last the cafe's; minutes of idling as given.
SimTimeline Timeline(std::vector<UnlockRecord> unlocks, float endTime, std::vector<float> idleByMinute = {}) {
  SimTimeline timeline;
  timeline.coinPlaceCount = 5;
  timeline.cafePlaceCount = 1;
  timeline.unlocks = std::move(unlocks);
  timeline.endTime = endTime;
  // Only a timeline with all five places gets a complete time. With fewer it keeps its default,
  // and the cases below then expect no stageDone.
  if (timeline.unlocks.size() == 5) timeline.completeTime = timeline.unlocks.back().time;
  timeline.idleSecondsByMinute = std::move(idleByMinute);
  return timeline;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the test and not as an exception.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PaceMeasuresTest, GapsShopPartAndStageFromTheUnlocks) {
  struct Case {
    const char* name;
    SimTimeline timeline;
    float longestGap;
    // The place whose purchase ended the gap, or the next one to buy when the gap is still open: 4
    // after three unlocks, 1 after none.
    int32_t longestGapOrder;
    float medianGap;
    // Time of the last place outside the cafe: 500 in the first case, where only order 5, at 560,
    // belongs to the cafe.
    std::optional<float> shopDone;
    std::optional<float> stageDone;
  };
  // The first gap runs from the start of the game. Case one has gaps of 20, 80, 300, 100 and 60 s:
  // the longest ends at order 3 and the middle one is 80. Case two has 20, 80 and 50 s, then 700 -
  // 150 = 550 s of waiting for order 4. With nothing bought, the whole 90 s is the gap before
  // order 1.
  const Case cases[] = {
      {"complete, the cafe's place last",
       Timeline({Unlock(1, "Counter", 20), Unlock(2, "CreateTable", 100), Unlock(3, "CreateTable", 400),
                 Unlock(4, "Offfice", 500), Unlock(5, "CafeCounter", 560)},
                600),
       300, 3, 80, 500, 560},
      {"not complete: the wait since the last unlock is a gap too",
       Timeline({Unlock(1, "Counter", 20), Unlock(2, "CreateTable", 100), Unlock(3, "CafeTable", 150)}, 700), 550, 4,
       50, std::nullopt, std::nullopt},
      {"nothing bought", Timeline({}, 90), 90, 1, 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PaceMeasures pace = MeasurePace(c.timeline);
    EXPECT_FLOAT_EQ(pace.longestGap, c.longestGap);
    EXPECT_EQ(pace.longestGapOrder, c.longestGapOrder);
    EXPECT_FLOAT_EQ(pace.medianGap, c.medianGap);
    EXPECT_EQ(pace.shopDone, c.shopDone);
    EXPECT_EQ(pace.stageDone, c.stageDone);
  }
}

TEST(PaceMeasuresTest, IdlePeriodsAndTheTargetsMissed) {
  // 12 minutes: idle 30 s of each of the first ten, then all of the last two.
  std::vector<float> idle(10, 30.0f);
  idle.push_back(60.0f);
  idle.push_back(60.0f);
  const SimTimeline timeline =
      Timeline({Unlock(1, "Counter", 45), Unlock(2, "CreateTable", 100), Unlock(3, "CreateTable", 200),
                Unlock(4, "CreateTable", 300), Unlock(5, "CafeCounter", 720)},
               720, idle);
  const PaceMeasures pace = MeasurePace(timeline);
  // Shares are taken over periods of ten minutes, and the last one is measured over its own
  // length: 300 of 600 s gives 0.5, then 120 of 120 s gives 1.0.
  ASSERT_EQ(pace.idleShare.size(), 2u);
  EXPECT_EQ(pace.idleShare[0].fromMinute, 0);
  EXPECT_EQ(pace.idleShare[0].toMinute, 10);
  EXPECT_FLOAT_EQ(pace.idleShare[0].value, 0.5f);
  EXPECT_FLOAT_EQ(pace.idleShare[1].value, 1.0f);

  const std::vector<std::string> missed = pace.MissedTargets();
  // Looks for a part of a line only, so the wording around it may change without breaking the
  // checks.
  const auto mentions = [&missed](const std::string& text) {
    return std::any_of(missed.begin(), missed.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("first coin place paid at 0:45"));
  // From order 4 at 300 s to order 5 at 720 s is 420 s.
  EXPECT_TRUE(mentions("a gap of 7:00 before order 5"));
  EXPECT_TRUE(mentions("idle 50 % in minutes 0-10"));
  EXPECT_TRUE(mentions("idle 100 % in minutes 10-12"));
  EXPECT_FALSE(mentions("stage done")) << "12:00 is within the target";
  EXPECT_FALSE(mentions("shop part")) << "5:00 is within the target";
}

TEST(RunFilesTest, ARunsFilesChartAndTheTableOfRuns) {
  Engine::Testing::AssetFolder folder;
  const std::filesystem::path out = folder.Outside() / "balance";
  for (const UpgradePolicy policy : {UpgradePolicy::None, UpgradePolicy::Sensible}) {
    const float scale = policy == UpgradePolicy::None ? 2.0f : 1.0f;  // Sensible done in half the time.
    // The factor stretches all unlock times, so the run without upgrades ends at 800 s and the
    // sensible one at 400 s. Idle entries follow the started minutes: 14 and 7.
    SimTimeline timeline = Timeline(
        {Unlock(1, "Counter", 10 * scale), Unlock(2, "CreateTable", 100 * scale), Unlock(3, "CreateTable", 200 * scale),
         Unlock(4, "Offfice", 300 * scale), Unlock(5, "CafeCounter", 400 * scale)},
        400 * scale, std::vector<float>(static_cast<size_t>(7 * scale), 6.0f));
    timeline.policy = policy;
    timeline.money = {{0, 20, 0, 0, 0, 0}, {10, 30, 40, 50, 10, 0}, {20, 5, 60, 80, 75, 0}};
    timeline.sales = {{5, "Dulcett", "Dulcett", 1, 5}, {15, "Dulcett", "MiniChoco_Dulcett", 1, 12}};
    // An empty string means success. The folder name is built from stage, policy and seed, and the
    // checks below rely on that form.
    ASSERT_EQ(WriteRunFiles(timeline, out / RunFolderName(1, policy, 1)), "");
  }
  const std::filesystem::path run = out / "stage1-sensible-seed1";
  for (const char* file : {"unlocks.csv", "money.csv", "sales.csv", "tips.csv", "upgrades.csv", "idle.csv", "waits.csv",
                           "stuck.csv", "run.json", "summary.md", "chart.gp"}) {
    EXPECT_TRUE(std::filesystem::exists(run / file)) << file;
  }
  // The header has 28 characters; with the line break and the first digit of order 1 that makes
  // 30.
  EXPECT_EQ(Read(run / "unlocks.csv").substr(0, 30), "order,type,name,price,time_s\n1");
  EXPECT_NE(Read(run / "sales.csv").find("15.00,\"Dulcett\",\"MiniChoco_Dulcett\",1,12"), std::string::npos);
  // The limit stands before the measured value: 400 s is 6:40.
  EXPECT_NE(Read(run / "summary.md").find("| whole stage | 30:00 | 6:40 |"), std::string::npos)
      << Read(run / "summary.md");

  // gnuplot (installed by scripts/bootstrap) draws the picture from the files.
  ASSERT_EQ(DrawChart(run), "");
  EXPECT_GT(std::filesystem::file_size(run / "chart.png"), 10000u);

  // A folder whose run file is broken is named and left out; the others make the table.
  Engine::Testing::AssetFolder::WriteAt(out / "stage1-every-seed1" / "run.json", "{\"stage\": 1, \"policy\": ");
  const BalanceTableResult table = MakeBalanceTable(out);
  EXPECT_EQ(table.runs, 2);
  ASSERT_EQ(table.errors.size(), 1u);
  EXPECT_NE(table.errors[0].find("stage1-every-seed1"), std::string::npos) << table.errors[0];
  const std::string& md = table.markdown;
  EXPECT_NE(md.find("## Stage 1"), std::string::npos);
  // First place at 10 s, longest gap 100 s. Orders 3, 4 and 5 all follow a gap of 100 s, and the
  // earliest of them is the one named.
  EXPECT_NE(md.find("| sensible seed 1 | 0:10 | 1:40 (3) |"), std::string::npos) << md;
  // Order 3 was bought at 400 s without upgrades and at 200 s with them, giving one column for
  // each policy.
  EXPECT_NE(md.find("| 3 | Place3 | 300 | 6:40 | 3:20 |"), std::string::npos) << md;
  // Both policies ran with seed 1, which makes one pair to compare: complete at 400 s against 800
  // s.
  EXPECT_NE(md.find("pay back in 1 of 1 seeds"), std::string::npos) << md;
  EXPECT_NE(md.find("(stage1-sensible-seed1/chart.png)"), std::string::npos);
}

}  // namespace
