// The simulator on the shipped stage 1: the bot plays it through the joystick and the office
// buttons, at the player's own walking speed, and the same seed gives the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "game/data/PlayData.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/JoyStick.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "tests/game/sim/SimFixture.h"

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

TEST(SimulationTest, AStageTheGameDoesNotHaveIsRefused) {
  SimOptions options = ShippedGame(1.0f);
  options.stage = 99;
  const SimResult result = RunSimulation(options);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find("there is no stage 99"), std::string::npos) << result.error;
}

}  // namespace
