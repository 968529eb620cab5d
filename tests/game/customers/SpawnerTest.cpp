// The customer spawner: interval, cap, the balloon pictures and the developer shortcut.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Input.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/DeveloperMode.h"
#include "tests/support/CustomerStore.h"

namespace Tavrin::Testing {
namespace {

// Steps a small store frame by frame and checks when a customer comes in and how the spawner's own
// count compares with the customers that are active. A test either tunes the spawner before the
// store is built or writes its fields afterwards, then times the next change with the shared
// helper. The developer key test reuses the same store and runs once for each mode.
class SpawnerTest : public CustomerStore {
 protected:
  /// Steps until the number of active customers changes; the seconds that took, or -1.
  float SecondsUntilCustomerCountChanges(int maxFrames = 1000) {
    const size_t before = Customers().size();
    // Frames count from 1 because the step has already run when the counts are compared: a change
    // on the first step took one frame time, not zero.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      world.Step();
      if (Customers().size() != before) return static_cast<float>(frame) * world.FrameTime();
    }
    return -1.0f;
  }
};

TEST_F(SpawnerTest, TheFirstCustomerComesAtOnceAndTheNextAfterTheInterval) {
  SpawnerTuning closed;
  // A cap of zero keeps customers out while the store is built, so the timing below starts with
  // nobody inside.
  closed.maxCustomerCountPerTable = 0;
  BuildStore({{ChocoType::Dulcett, 3}}, closed);
  spawner->maxCustomerCountPerTable = 3;
  EXPECT_FLOAT_EQ(SecondsUntilCustomerCountChanges(), world.FrameTime());
  EXPECT_EQ(spawner->GetCustomerCount(), 1);
  EXPECT_NEAR(SecondsUntilCustomerCountChanges(), 7.0f, world.FrameTime() * 1.5f);
  EXPECT_EQ(spawner->GetCustomerCount(), 2);
}

TEST_F(SpawnerTest, TheIntervalShrinksWithOpenedTablesDownToItsFloorAndTheCapGrows) {
  BuildStore({{ChocoType::Dulcett, 0}, {ChocoType::Dulcett, 0}}, {}, 1);
  struct Case {
    int32_t openedTableIndex;
    float decreaseRatio;
    float interval;
    int32_t cap;
  };
  // At table index 0 nothing is subtracted from 7 s. At index 1 the ratio comes off: 7 - 3.9 =
  // 3.1, while 7 - 5 = 2 is raised to the floor of 3. The cap is three per opened table. Rows must
  // keep a rising table index, since the loop only opens tables.
  const Case cases[] = {{0, 0.2f, 7.0f, 3}, {1, 0.2f, 6.8f, 6}, {1, 3.9f, 3.1f, 6}, {1, 5.0f, 3.0f, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.openedTableIndex << " " << c.decreaseRatio);
    if (flow->OpenedTableIndex() < c.openedTableIndex) flow->AddOpenTableIndex();
    ASSERT_EQ(flow->OpenedTableIndex(), c.openedTableIndex);
    spawner->decreaseRatio = c.decreaseRatio;
    EXPECT_NEAR(spawner->SpawnInterval(), c.interval, 1e-4f);
    EXPECT_EQ(spawner->CustomerCap(), c.cap);
  }
}

TEST_F(SpawnerTest, NoTimePassesAtTheCapSoTheNextComesAFullIntervalAfterOneLeaves) {
  SpawnerTuning oneAtATime;
  oneAtATime.maxCustomerCountPerTable = 1;
  BuildStore({{ChocoType::Dulcett, 2}}, oneAtATime);  // Nothing on the table: the customer stays.
  CustomerAI* waiting = WaitForCustomer();
  ASSERT_NE(waiting, nullptr);
  world.StepSeconds(20.0f);
  EXPECT_EQ(Customers().size(), 1u);
  // Twenty seconds is nearly three intervals, so a timer that ran at the cap would read far more
  // than this.
  EXPECT_LT(spawner->Time(), 0.1f);

  waiting->ReturnToPool();
  EXPECT_EQ(spawner->GetCustomerCount(), 0);
  EXPECT_NEAR(SecondsUntilCustomerCountChanges(), 7.0f, world.FrameTime() * 1.5f);
  EXPECT_EQ(spawner->GetCustomerCount(), 1);
}

TEST_F(SpawnerTest, WithNoFreeSpotTheTimerRestartsAndNobodyIsCounted) {
  BuildStore({{ChocoType::Dulcett, 0}});
  world.StepSeconds(7.5f);
  EXPECT_TRUE(Customers().empty());
  EXPECT_EQ(spawner->GetCustomerCount(), 0);
  // 7.5 s is longer than one 7 s interval, so a reading below 7 shows a restart although nobody
  // came.
  EXPECT_LT(spawner->Time(), 7.0f);
  EXPECT_GT(spawner->Time(), 0.0f);
}

TEST_F(SpawnerTest, TheCountNeverGoesBelowZeroAndAMissingPictureIsNone) {
  BuildStore();
  spawner->SubCustomerCount();
  EXPECT_EQ(spawner->GetCustomerCount(), 0);
  ASSERT_NE(spawner->GetSprite(CustomerBalloonSprite::Cup), nullptr);
  // The Cup picture is the last entry, so removing it leaves the Box lookup intact.
  spawner->balloonSprites.pop_back();
  EXPECT_EQ(spawner->GetSprite(CustomerBalloonSprite::Cup), nullptr);
  EXPECT_NE(spawner->GetSprite(CustomerBalloonSprite::Box), nullptr);
}

// Key A also steers left, so the extra customer only comes in developer mode.
class DeveloperKeyTest : public SpawnerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeveloperKeyTest, KeyASpawnsAnUncountedCustomerOnlyInDeveloperMode) {
  const bool developer = GetParam();
  world.App().Services().Set<DeveloperMode>(std::make_unique<DeveloperMode>(DeveloperMode{developer}));
  SpawnerTuning never;
  never.defaultSpawnTime = 1000.0f;
  // With the interval and its floor both at 1000 s, a customer seen in these few steps must come
  // from the key.
  never.minSeconds = 1000.0f;
  BuildStore({{ChocoType::Dulcett, 2}}, never);
  Stock(*tables[0], 2);
  world.Step(10);
  ASSERT_TRUE(Customers().empty());

  world.App().GetInput().SetKey(Engine::KeyCode::A, true);
  world.Step();
  world.App().GetInput().SetKey(Engine::KeyCode::A, false);
  world.Step();
  EXPECT_EQ(Customers().size(), developer ? 1u : 0u);
  EXPECT_EQ(spawner->GetCustomerCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, DeveloperKeyTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Developer" : "Player";
});

}  // namespace
}  // namespace Tavrin::Testing
