/*
 * Checks when an Animator calls the listeners of events placed along a clip. The fixture's
 * listeners write their event's name to a shared log; a test plays a state, moves time on by world
 * frames or by a direct Advance, and compares the log, which shows the order as well as the count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class AnimatorEventTest : public ::testing::Test {
 protected:
  AnimatorEventTest() : world(0.125f) {
    auto controller = std::make_shared<AnimatorController>("Machine");
    controller->AddState({"idle", 1.0f, true});
    controller->AddState({"open", 1.0f, false, 1.0f, {{0.5f, "Half"}, {1.0f, "PlayMakeAni"}}});
    controller->AddState({"make", 1.0f, true, 1.0f, {{0.0f, "Start"}, {0.25f, "Tick"}}});
    animator = &world.Create("Machine").AddComponent<Animator>();
    animator->SetController(controller);
    for (const char* name : {"Half", "PlayMakeAni", "Start", "Tick"}) {
      animator->AddEventListener(name, [this, name] { log.Add(name); });
    }
  }

  TestWorld world;
  Animator* animator = nullptr;
  CallLog log;
};

TEST_F(AnimatorEventTest, OneShotEventsFireOnceEvenWhenAFrameJumpsPastThem) {
  animator->Play("open");
  world.SetFrameTime(0.25f);
  world.Step();
  EXPECT_EQ(log.Joined(), "");
  world.SetFrameTime(3.0f);  // Longer than the engine's longest frame: the animator still passes both.
  animator->Advance(3.0f);
  EXPECT_EQ(log.Joined(), "Half PlayMakeAni");
  // Time runs on from 3.25 s to 8.25 s, but a one-shot clip has no second pass in which to fire.
  animator->Advance(5.0f);
  EXPECT_EQ(log.Joined(), "Half PlayMakeAni");
}

TEST_F(AnimatorEventTest, EventAtTheEndFiresWhenTheClipReachesItExactly) {
  animator->Play("open");
  // 0.125 is exact in binary, so eight frames add up to 1.0 without rounding, and an event at 1.0
  // must count as reached.
  world.Step(8);  // Exactly 1.0.
  EXPECT_EQ(log.Joined(), "Half PlayMakeAni");
}

TEST_F(AnimatorEventTest, LoopingEventsFireOncePerCycleAndTheEntryEventOnEntry) {
  animator->Play("make");
  animator->Advance(0.0f);
  EXPECT_EQ(log.Joined(), "Start");
  log.Clear();
  animator->Advance(2.5f);  // Passes 0.25, 1.0, 1.25, 2.0 and 2.25.
  EXPECT_EQ(log.Joined(), "Tick Start Tick Start Tick");
}

TEST_F(AnimatorEventTest, AnEventThatSwitchesStateEndsTheOldClipsEvents) {
  // The fixture's listener is taken off first, which leaves the one that switches state.
  animator->RemoveEventListeners("Half");
  animator->AddEventListener("Half", [this] {
    log.Add("Half");
    animator->Play("idle");
  });
  animator->Play("open");
  // Two seconds would also pass PlayMakeAni at 1.0, but the switch at 0.5 comes before it.
  animator->Advance(2.0f);
  EXPECT_EQ(log.Joined(), "Half");
  EXPECT_TRUE(animator->CurrentStateInfo().IsName("idle"));
}

TEST_F(AnimatorEventTest, AnEventWithoutListenerIsReportedOnce) {
  animator->RemoveEventListeners("Tick");
  LogCapture capture;
  animator->Play("make");
  // Tick comes up three times, at 0.25, 1.25 and 2.25, yet is reported once.
  animator->Advance(3.0f);
  EXPECT_EQ(capture.Errors().size(), 1u);
  EXPECT_TRUE(capture.HasError("event 'Tick' has no listener"));
}

}  // namespace
