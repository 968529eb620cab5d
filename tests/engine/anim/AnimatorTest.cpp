/*
 * Checks the Animator's state machine: how parameters, triggers and exit times move it between
 * states, how it counts time, and what Play, Rebind and reactivation reset. The fixture puts one
 * Animator on an object in a test world with 0.125 s frames. Tests set parameters and then step
 * the world, because transitions are taken while a frame runs and not inside the setter; Play, by
 * contrast, shows its effect at once.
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

// A walking character: idle and walk loop; "Fill" is both a trigger and a one-shot state;
// "Show" is a one-shot clip that stays at its end.
std::shared_ptr<AnimatorController> CharacterController() {
  auto controller = std::make_shared<AnimatorController>("Character");
  controller->AddState({"Idle", 1.0f, true});
  controller->AddState({"Walk", 0.5f, true});
  controller->AddState({"Carry", 0.5f, true});
  controller->AddState({"Fill", 0.5f, false});
  controller->AddState({"Show", 1.0f, false});
  controller->AddBool("Move");
  controller->AddFloat("Move Type");
  controller->AddTrigger("Fill");
  controller->AddInt("Level");
  using Mode = AnimatorConditionMode;
  // Both conditions must hold. Less and Greater share the threshold 0.5, so the default Move Type
  // of 0 leads to Walk and 1 leads to Carry, while exactly 0.5 would match neither.
  controller->AddTransition({"Idle", "Walk", {{"Move", Mode::If}, {"Move Type", Mode::Less, 0.5f}}, std::nullopt});
  controller->AddTransition({"Idle", "Carry", {{"Move", Mode::If}, {"Move Type", Mode::Greater, 0.5f}}, std::nullopt});
  controller->AddTransition({"Walk", "Idle", {{"Move", Mode::IfNot}}, std::nullopt});
  controller->AddTransition({"Carry", "Idle", {{"Move", Mode::IfNot}}, std::nullopt});
  // The empty source makes this reachable from any state. The trigger and the state share a name
  // but are looked up separately.
  controller->AddTransition({"", "Fill", {{"Fill", Mode::If}}, std::nullopt});
  // With no conditions, the exit time alone decides: Fill returns to Idle once its 0.5 s clip has
  // played through.
  controller->AddTransition({"Fill", "Idle", {}, 1.0f});
  // Needs both the right Level and half a cycle of Idle.
  controller->AddTransition({"Idle", "Show", {{"Level", Mode::Equals, 3}}, 0.5f});
  return controller;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : world(0.125f) {
    animator = &world.Create("Character").AddComponent<Animator>();
    animator->SetController(CharacterController());
  }
  std::string_view State() const { return animator->CurrentStateInfo().name; }
  // Counted in cycles, not seconds: 1.5 means half way through the second pass.
  float Time() const { return animator->CurrentStateInfo().normalizedTime; }

  TestWorld world;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersDriveTransitions) {
  EXPECT_EQ(State(), "Idle");
  animator->SetBool("Move", true);
  world.Step();
  EXPECT_EQ(State(), "Walk");
  animator->SetBool("Move", false);
  world.Step();
  EXPECT_EQ(State(), "Idle");
  // No transition leads from Walk to Carry, so the character had to be back in Idle before this.
  animator->SetFloat("Move Type", 1.0f);
  animator->SetBool("Move", true);
  world.Step();
  EXPECT_EQ(State(), "Carry");
  EXPECT_TRUE(animator->CurrentStateInfo().IsName("Carry"));
  EXPECT_FALSE(animator->CurrentStateInfo().IsName("Walk"));
}

TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
  animator->SetTrigger("Fill");
  world.Step();
  EXPECT_EQ(State(), "Fill");
  world.Step(4);  // 0.5 s: the clip is over and the exit-time transition goes back.
  EXPECT_EQ(State(), "Idle");
  world.Step(5);
  EXPECT_EQ(State(), "Idle");  // The trigger was used up; it does not fire again.
}

TEST_F(AnimatorTest, TransitionsFromAnyStateComeFirstButNeverReenterTheCurrentState) {
  animator->SetBool("Move", true);
  animator->SetTrigger("Fill");
  world.Step();
  EXPECT_EQ(State(), "Fill");  // Idle's own transition to Walk held too.
  const float time = Time();
  // Set while Fill is already running, to show that the any-state transition does not restart its
  // own target.
  animator->SetTrigger("Fill");
  world.Step();
  EXPECT_EQ(State(), "Fill");
  EXPECT_GT(Time(), time);  // Still the same clip, not entered again.
}

TEST_F(AnimatorTest, ExitTimeHoldsATransitionBackUntilTheClipReachesIt) {
  animator->SetInteger("Level", 3);
  // Three frames bring Idle to 0.375, short of the exit time of 0.5, although the Level condition
  // already holds.
  world.Step(3);
  EXPECT_EQ(State(), "Idle");
  world.Step(1);  // Idle reaches 0.5 of its cycle.
  EXPECT_EQ(State(), "Show");
}

TEST_F(AnimatorTest, NormalisedTimeCountsCyclesForOneShotAndLoopingClips) {
  ASSERT_TRUE(animator->Play("Show"));
  world.Step(4);
  EXPECT_EQ(Time(), 0.5f);
  world.Step(8);
  EXPECT_EQ(State(), "Show");
  EXPECT_EQ(Time(), 1.5f);  // Played through: reads 1 or more and stays in the state.

  animator->Play("Idle");
  world.Step(12);  // 1.5 s of a 1 s loop.
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(Time(), 1.5f);
  animator->speed = 2.0f;
  // One frame at double speed adds 0.125 * 2 = 0.25 of the 1 s clip: 1.5 becomes 1.75.
  world.Step(1);
  EXPECT_EQ(Time(), 1.75f);
}

TEST_F(AnimatorTest, PlayKeepsTheCurrentStateRunningUnlessGivenATime) {
  animator->Play("Show");
  world.Step(3);
  // Without a time argument, a Play of the running state does not rewind it, so the three frames
  // (0.375) stay on the clock.
  animator->Play("Show");
  EXPECT_EQ(Time(), 0.375f);
  animator->Play("Show", 0.0f);
  EXPECT_EQ(Time(), 0.0f);
  animator->Play("Show", 0.75f);
  EXPECT_EQ(Time(), 0.75f);

  LogCapture capture;
  EXPECT_FALSE(animator->Play("Dance"));
  EXPECT_TRUE(capture.HasError("'Dance'"));
  EXPECT_EQ(State(), "Show");
}

TEST_F(AnimatorTest, RebindReturnsToTheInitialStateAndDefaults) {
  animator->SetFloat("Move Type", 1.0f);
  animator->SetBool("Move", true);
  animator->SetTrigger("Fill");
  // The first frame enters Fill, and three frames are too few to finish its 0.5 s clip, so the
  // Idle seen next comes from Rebind and not from the exit transition.
  world.Step(3);
  animator->Rebind();
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(Time(), 0.0f);
  EXPECT_FALSE(animator->GetBool("Move"));
  EXPECT_EQ(animator->GetFloat("Move Type"), 0.0f);
  world.Step();
  EXPECT_EQ(State(), "Idle");  // The trigger was cleared too.
}

TEST_F(AnimatorTest, WrongNamesAndTypesChangeNothingAndAreReportedOnce) {
  LogCapture capture;
  animator->SetTrigger("Move");  // A bool: no trigger fires.
  animator->SetTrigger("Move");
  animator->SetFloat("Move", 1.0f);
  animator->SetBool("Running", true);
  animator->SetBool("Running", true);
  world.Step(3);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(animator->GetBool("Move"));
  // Five wrong calls, two errors: the later SetFloat on Move adds none, although it is a different
  // mistake from the SetTrigger before it.
  EXPECT_EQ(capture.Errors().size(), 2u);  // One per name.
  EXPECT_TRUE(capture.HasError("'Move' is a bool, not a trigger"));
  EXPECT_TRUE(capture.HasError("'Running' does not exist"));
}

TEST_F(AnimatorTest, AdvancesWithGameTimeInLateUpdate) {
  world.App().GetClock().SetTimeScale(0.0f);
  world.Step(5);
  EXPECT_EQ(Time(), 0.0f);
  world.App().GetClock().SetTimeScale(0.5f);
  // Two frames at half time scale: 2 * 0.125 * 0.5 = 0.125 of the 1 s clip. The five frames at
  // scale 0 added nothing.
  world.Step(2);
  EXPECT_EQ(Time(), 0.125f);
}

TEST_F(AnimatorTest, ReactivationResetsUnlessTheStateIsKept) {
  animator->Play("Show");
  world.Step(2);
  animator->GetGameObject().SetActive(false);
  animator->GetGameObject().SetActive(true);
  EXPECT_EQ(State(), "Idle");

  animator->keepStateOnDisable = true;
  animator->Play("Show");
  // Play entered Show from Idle, so its time began at 0 and two frames make the 0.25 that must
  // survive the switch off and on.
  world.Step(2);
  animator->GetGameObject().SetActive(false);
  animator->GetGameObject().SetActive(true);
  EXPECT_EQ(State(), "Show");
  EXPECT_EQ(Time(), 0.25f);
}

TEST_F(AnimatorTest, WithoutAControllerNothingBreaks) {
  Animator& bare = world.Create("Bare").AddComponent<Animator>();
  LogCapture capture;
  EXPECT_FALSE(bare.Play("Idle"));
  bare.SetBool("Move", true);
  world.Step(2);
  EXPECT_TRUE(bare.CurrentStateInfo().name.empty());
  // An empty name does not count as a match, so code asking for a state cannot take a missing
  // controller for one.
  EXPECT_FALSE(bare.CurrentStateInfo().IsName(""));
  // The total includes the two frames stepped above, so updating without a controller does not log
  // an error every frame.
  EXPECT_EQ(capture.Errors().size(), 2u);
}

}  // namespace
