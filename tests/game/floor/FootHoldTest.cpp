/*
 * Times the actions of a floor pad frame by frame while bodies with the Player tag are teleported
 * onto and off it. PadStage builds a world with one pad and translates absolute clock frames into
 * pad frames, where the frame that saw the entry is 1. CountingPad records the frame of each
 * action, and the tests compare those lists with exact numbers. The other tests cover the glow of
 * the ring and the collecting of pads by their manager.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/FootHold.h"
#include "game/floor/FootHoldGlow.h"
#include "game/floor/FootHoldManage.h"
#include "tests/game/floor/FloorFixture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;
using Engine::Vector3;

namespace {

/// A pad that notes the frame of each action.
class CountingPad : public FootHold {
 public:
  // Runs the base action first, so the pad behaves as an ordinary one and only adds the record.
  void OnInvoke() override {
    FootHold::OnInvoke();
    actionFrames.push_back(GetClock().FrameCount());
  }
  std::vector<uint64_t> actionFrames;
};

constexpr Vector3 kOnPad{0, 0, 0};
constexpr Vector3 kAway{5, 0, 0};

/// A world whose frames are fixed steps of frameTime, with one pad at the origin.
class PadStage {
 public:
  void Build(float frameTime, float startDelay, float invokeDelay) {
    world.SetFrameTime(frameTime);
    // The frame time and the fixed step are set to the same value, so that frames and physics
    // steps stay in line; the exact frame numbers in the tests depend on it.
    world.App().GetClock().SetFixedDeltaTime(frameTime);
    FootHoldLayout layout;
    layout.startDelayTime = startDelay;
    layout.invokeDelayTime = invokeDelay;
    pad = &BuildFootHold<CountingPad>(world.ActiveScene(), layout);
  }

  /// Steps until the pad has a body on it; the frame that saw the entry (its first pad frame).
  uint64_t StepUntilEntered() {
    EXPECT_TRUE(world.StepUntil([&] { return pad->IsStayTrigger(); }, 5));
    return world.App().GetClock().FrameCount();
  }

  /// Pad frames (the entry frame is 1) in which an action came, over the next frames.
  std::vector<uint64_t> ActionsOver(uint64_t entryFrame, int frames) {
    // The list of actions is never cleared, so entryFrame has to lie before the first recorded
    // action: the subtraction is unsigned, and an older action would wrap to a huge number.
    world.Step(frames);
    std::vector<uint64_t> relative;
    for (uint64_t frame : pad->actionFrames) relative.push_back(frame - entryFrame + 1);
    return relative;
  }

  Engine::Testing::TestWorld world;
  CountingPad* pad = nullptr;
};

class FootHoldTest : public ::testing::Test, protected PadStage {};

// Waits must be exceeded: a wait that the frames meet exactly (30 x 1/60 s, 25 x 0.02 s) is
// not over yet.
TEST_F(FootHoldTest, FirstActionAfterTheStartDelayThenOnePerInterval) {
  struct Case {
    const char* name;
    float frameTime;
    float startDelay;
    float invokeDelay;
    int frames;
    std::vector<uint64_t> actions;
  };
  // The first action needs both waits. At 60 fps, 31 frames exceed 0.5 s and 7 more exceed 0.1 s,
  // which gives 38 and then every 7th frame. At 50 fps it is 26 + 6 = 32, then every 6th. Without
  // waits it is 1 + 1 = 2.
  const std::vector<Case> cases = {
      {"60 fps, 0.5 s then 0.1 s", 1.0f / 60.0f, 0.5f, 0.1f, 59, {38, 45, 52, 59}},
      {"50 fps, 0.5 s then 0.1 s", 0.02f, 0.5f, 0.1f, 56, {32, 38, 44, 50, 56}},
      {"no waits: every frame after the first", 1.0f / 60.0f, 0.0f, 0.0f, 10, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PadStage fresh;
    fresh.Build(c.frameTime, c.startDelay, c.invokeDelay);
    MakeWalker(fresh.world, "Player", kOnPad);
    const uint64_t entered = fresh.StepUntilEntered();
    // The entry frame already counts as 1, so one step fewer is run.
    EXPECT_EQ(fresh.ActionsOver(entered, c.frames - 1), c.actions);
  }
}

TEST_F(FootHoldTest, BodiesWithoutThePlayerTagChangeNothing) {
  Build(1.0f / 60.0f, 0.0f, 0.0f);
  MakeWalker(world, "Customer", kOnPad);
  MakeWalker(world, "Staff", kOnPad);
  world.Step(30);
  EXPECT_FALSE(pad->IsStayTrigger());
  EXPECT_TRUE(pad->actionFrames.empty());
}

TEST_F(FootHoldTest, LeavingBeforeAnActionCancelsItAndReenteringWaitsTheFullDelay) {
  Build(1.0f / 60.0f, 0.5f, 0.1f);
  Engine::GameObject& body = MakeWalker(world, "Player", kOnPad);
  const uint64_t entered = StepUntilEntered();
  // 1 + 36 = 37 pad frames have passed. The body leaves in the very frame that would have acted,
  // so the exit has to win over the action.
  world.Step(36);  // The 38th pad frame would act.
  body.GetTransform().SetPosition(kAway);
  world.Step();
  EXPECT_FALSE(pad->IsStayTrigger());
  EXPECT_FALSE(pad->IsStarted());
  EXPECT_EQ(pad->StartTimer(), 0.0f);
  EXPECT_EQ(pad->InvokeTimer(), 0.0f);
  EXPECT_EQ(ActionsOver(entered, 20), std::vector<uint64_t>{});

  body.GetTransform().SetPosition(kOnPad);
  const uint64_t again = StepUntilEntered();
  // The same numbers as for a first entry: nothing of the 37 frames already waited is carried
  // over.
  EXPECT_EQ(ActionsOver(again, 45 - 1), (std::vector<uint64_t>{38, 45}));
}

TEST_F(FootHoldTest, OneOfTwoBodiesLeavingEndsTheActivity) {
  Build(1.0f / 60.0f, 0.0f, 0.0f);
  MakeWalker(world, "Player", kOnPad);
  Engine::GameObject& second = MakeWalker(world, "Player", {0.2f, 0, 0});
  StepUntilEntered();
  world.Step(5);
  ASSERT_FALSE(pad->actionFrames.empty());
  second.GetTransform().SetPosition(kAway);
  world.Step();
  // Counted after the step that notices the exit, so an action within that frame would not matter.
  // The first body still stands on the pad, yet no further action may come.
  const size_t actions = pad->actionFrames.size();
  world.Step(10);
  EXPECT_FALSE(pad->IsStayTrigger());
  EXPECT_EQ(pad->actionFrames.size(), actions);
}

TEST_F(FootHoldTest, IgnoreUpdateStillEntersButNeverActs) {
  Build(1.0f / 60.0f, 0.0f, 0.0f);
  pad->ignoreUpdate = true;
  MakeWalker(world, "Player", kOnPad);
  StepUntilEntered();
  world.Step(20);
  EXPECT_TRUE(pad->IsStayTrigger());
  EXPECT_TRUE(pad->actionFrames.empty());
}

TEST_F(FootHoldTest, TheRingGlowsWhileSomeoneStandsOnThePad) {
  Build(1.0f / 60.0f, 0.5f, 0.1f);
  const auto* glow = pad->GetComponent<FootHoldGlow>();
  ASSERT_NE(glow, nullptr);
  const Engine::MeshRenderer* ring = glow->ring.Get();
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(ring->SharedMesh(), nullptr);
  world.Step(10);
  EXPECT_EQ(ring->GetMaterial().emissive, Engine::Color::Black());

  Engine::GameObject& body = MakeWalker(world, "Player", kOnPad);
  world.StepSeconds(0.5f);
  // Compared exactly: the level has to stop at 1 and later at 0, not merely come near them.
  EXPECT_EQ(glow->Level(), 1.0f);
  EXPECT_GT(ring->GetMaterial().emissive.r, 0.2f);
  body.GetTransform().SetPosition(kAway);
  world.StepSeconds(0.5f);
  EXPECT_EQ(glow->Level(), 0.0f);
  EXPECT_EQ(ring->GetMaterial().emissive.r, 0.0f);
}

TEST(FootHoldManageTest, CollectsThePadsOnItsOwnObject) {
  Engine::Testing::TestWorld world;
  Engine::Application& app = world.App();
  app.BeginConstruction();
  Engine::GameObject& object = world.Create("Pads");
  auto& first = object.AddComponent<FootHold>();
  auto& second = object.AddComponent<CountingPad>();
  // A pad on a child object must not be collected, while a pad of a derived type on the same
  // object must be.
  world.Create("Child", &object.GetTransform()).AddComponent<FootHold>();
  auto& manage = object.AddComponent<FootHoldManage>();
  app.EndConstruction();
  ASSERT_EQ(manage.FootHolds().size(), 2u);
  // The list follows the order in which the pads were added.
  EXPECT_EQ(manage.FootHolds()[0].Get(), &first);
  EXPECT_EQ(manage.FootHolds()[1].Get(), &second);
}

}  // namespace
