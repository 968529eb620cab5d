// The simulator on the shipped stage 1: the bot plays it through the joystick and the office
// buttons, at the player's own walking speed, and the same seed gives the same game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/data/PlayData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/JoyStick.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "tests/game/sim/SimFixture.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;
using namespace Tavrin::Sim;
using Tavrin::Sim::Testing::ShippedGame;

namespace {

constexpr float PlayMinutes = 4.0f;

TEST(SimulationTest, SameSeedSameGame) {
  const SimResult first = RunSimulation(ShippedGame(PlayMinutes, UpgradePolicy::Sensible, 7));
  const SimResult second = RunSimulation(ShippedGame(PlayMinutes, UpgradePolicy::Sensible, 7));
  ASSERT_TRUE(first.Ok()) << first.error;
  ASSERT_TRUE(second.Ok()) << second.error;
  const SimTimeline& a = first.timeline;
  const SimTimeline& b = second.timeline;

  ASSERT_GE(a.unlocks.size(), 3u) << "the bot did not get the store going";
  ASSERT_EQ(a.unlocks.size(), b.unlocks.size());
  for (size_t i = 0; i < a.unlocks.size(); ++i) {
    EXPECT_EQ(a.unlocks[i].name, b.unlocks[i].name);
    EXPECT_EQ(a.unlocks[i].time, b.unlocks[i].time) << a.unlocks[i].name;
  }
  ASSERT_EQ(a.money.size(), b.money.size());
  for (size_t i = 0; i < a.money.size(); ++i) {
    EXPECT_EQ(a.money[i].money, b.money[i].money) << "at " << a.money[i].time << " s";
    EXPECT_EQ(a.money[i].takings, b.money[i].takings) << "at " << a.money[i].time << " s";
  }
  ASSERT_EQ(a.sales.size(), b.sales.size());
  EXPECT_EQ(a.visits.size(), b.visits.size());
  EXPECT_EQ(a.idleSecondsByMinute, b.idleSecondsByMinute);

  // Another seed brings other customers.
  const SimResult other = RunSimulation(ShippedGame(PlayMinutes, UpgradePolicy::Sensible, 8));
  ASSERT_TRUE(other.Ok()) << other.error;
  bool differs = other.timeline.sales.size() != a.sales.size();
  for (size_t i = 0; !differs && i < a.sales.size(); ++i) differs = other.timeline.sales[i].time != a.sales[i].time;
  EXPECT_TRUE(differs) << "seeds 7 and 8 played the same game";
}

// The player moves only while the joystick shows and never faster than its top walking speed
// (a table or counter that opens on the spot where it stands pushes it aside, no more), and the
// recorded money adds up: what customers paid is the sales and tips, and the money in hand is
// the start plus what was collected less what was spent.
TEST(SimulationTest, TheBotWalksAtThePlayersSpeedAndTheBooksBalance) {
  SimOptions options = ShippedGame(PlayMinutes);
  const float frame = options.frameSeconds;
  float topSpeed = 0.0f;        // [m/s]
  float fastest = 0.0f;         // [m/s]
  std::vector<float> pushedAt;  // Moves with nobody steering. [s]
  std::optional<Engine::Vector3> last;
  options.afterFrame = [&](Engine::Application& app, float now) {
    // The controller's velocity is speed x the fixed step, per unit of joystick.
    topSpeed = (Data::PlayData::AbilityData::PlayerDefaultSpeed() +
                Data::PlayData::AbilityData::PlayerSpeedIncreaseScale() *
                    static_cast<float>(Data::PlayData::AbilityData::PlayerSpeedMaxLevel())) *
               app.GetClock().FixedDeltaTime();
    InGameFlowManager* flow = ManagerTable::InGameFlowManager();
    const Engine::Vector3 at = flow->PlayerController()->GetTransform().Position();
    // Touches reach the joystick at the start of a frame: as it shows now, it showed all frame.
    const bool steered = flow->JoyStick() && flow->JoyStick()->IsOn();
    if (last) {
      const float step = std::hypot(at.x - last->x, at.z - last->z);
      if (steered) {
        fastest = std::max(fastest, step / frame);
      } else if (step > 1e-3f) {
        pushedAt.push_back(now);
      }
    }
    last = at;
  };
  const SimResult result = RunSimulation(options);
  ASSERT_TRUE(result.Ok()) << result.error;
  const SimTimeline& timeline = result.timeline;
  EXPECT_GT(fastest, 0.5f * topSpeed) << "the player hardly walked";
  EXPECT_LE(fastest, 1.05f * topSpeed) << "the player went faster than it can walk";
  for (const float time : pushedAt) {
    const bool justOpened =
        std::any_of(timeline.unlocks.begin(), timeline.unlocks.end(),
                    [time](const UnlockRecord& unlock) { return time >= unlock.time && time - unlock.time < 1.0f; });
    EXPECT_TRUE(justOpened) << "the player moved at " << time << " s with nobody steering";
  }
  EXPECT_FALSE(timeline.sales.empty());

  int64_t paid = 0;
  for (const SaleRecord& sale : timeline.sales) paid += sale.amount;
  for (const TipRecord& tip : timeline.tips) paid += tip.amount;
  const MoneySample& end = timeline.money.back();
  EXPECT_EQ(end.takings, paid);
  EXPECT_EQ(end.money, timeline.money.front().money + end.earned - end.spentOnPlaces - end.spentOnUpgrades);
  int64_t places = 0;
  for (const UnlockRecord& unlock : timeline.unlocks) places += unlock.price;
  EXPECT_GE(end.spentOnPlaces, places) << "coin places were bought without being paid for";
}

// Upgrades are bought by tapping the office's buy buttons: the sensible player buys the first
// one it can well afford, the player of policy none buys nothing.
TEST(SimulationTest, UpgradesAreBoughtInTheOfficeAsThePolicySays) {
  struct Case {
    UpgradePolicy policy;
    bool buys;
  };
  for (const Case& c : {Case{UpgradePolicy::None, false}, Case{UpgradePolicy::Sensible, true}}) {
    SCOPED_TRACE(ToString(c.policy));
    const SimResult result = RunSimulation(ShippedGame(6.0f, c.policy));
    ASSERT_TRUE(result.Ok()) << result.error;
    const SimTimeline& timeline = result.timeline;
    EXPECT_EQ(!timeline.upgrades.empty(), c.buys);
    for (const UpgradeRecord& upgrade : timeline.upgrades) {
      EXPECT_GT(upgrade.price, 0) << upgrade.upgrade << " cost nothing";
      EXPECT_GE(upgrade.level, 1);
    }
    int64_t spent = 0;
    for (const UpgradeRecord& upgrade : timeline.upgrades) spent += upgrade.price;
    EXPECT_EQ(timeline.money.back().spentOnUpgrades, spent);
  }
}

// The run counts the store's items and money: goods that vanish from a table are reported.
TEST(SimulationTest, TheRunsCensusFindsGoodsThatVanish) {
  SimOptions options = ShippedGame(3.0f);
  bool lost = false;
  options.afterFrame = [&lost](Engine::Application& app, float now) {
    if (lost || now < 90.0f) return;
    for (Table* table : app.FindObjectsOfType<Table>()) {
      InteractionObjectBase* item = table->storage ? table->storage->PopObject() : nullptr;
      if (!item) continue;
      item->GetGameObject().SetActive(false);  // Neither held nor back in the pool.
      lost = true;
      return;
    }
  };
  const SimResult result = RunSimulation(options);
  ASSERT_TRUE(result.Ok()) << result.error;
  ASSERT_TRUE(lost) << "no table held goods to lose";
  const auto& problems = result.timeline.problems;
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& problem) {
    return problem.starts_with("the census at");
  })) << (problems.empty() ? "no problem found" : problems.front());
}

// Stage 2 with other coin-place prices, played without upgrades: with seed 1 a customer on its
// way to the counter's front spot was pressed between a table and a customer standing at the
// table's spot, shaken to and fro by the crowd without ever counting as held, and the whole
// queue waited behind it for the rest of the game. It gets through now.
TEST(SimulationTest, ACustomerShakenBetweenATableAndAnotherStillReachesTheQueue) {
  const Engine::Testing::AssetFolder folder;
  SimOptions options = ShippedGame(15.0f, UpgradePolicy::None, 1);
  std::filesystem::copy(*options.assetDirectory, folder.Root(), std::filesystem::copy_options::recursive);
  const std::filesystem::path stageFile = folder.Root() / "Stages" / "stage2.json";
  nlohmann::json stage = nlohmann::json::parse(std::ifstream(stageFile));
  const std::vector<int32_t> prices{60, 120, 160, 270, 360, 420, 480, 570, 780, 390, 600, 720, 780, 840, 930, 1080};
  ASSERT_EQ(stage["coinPlaces"].size(), prices.size());
  for (size_t i = 0; i < prices.size(); ++i) stage["coinPlaces"][i]["price"] = prices[i];
  folder.Write("Stages/stage2.json", stage.dump());
  options.assetDirectory = folder.Root();
  options.stage = 2;

  const SimResult result = RunSimulation(options);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_GE(result.timeline.unlocks.size(), 7u);
  for (const std::string& problem : result.timeline.problems) ADD_FAILURE() << problem;
}

TEST(SimulationTest, AStageTheGameDoesNotHaveIsRefused) {
  SimOptions options = ShippedGame(1.0f);
  options.stage = 99;
  const SimResult result = RunSimulation(options);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find("there is no stage 99"), std::string::npos) << result.error;
}

}  // namespace
