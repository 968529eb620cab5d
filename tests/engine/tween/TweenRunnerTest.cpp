/*
 * Exercises the runner that owns tweens and delayed calls: timing, completion order, killing,
 * target and scene lifetime, time scale and storage growth. Tests fetch the runner from the active
 * scene or from a target, create tweens through it and then step the world, which advances them.
 * Handles show whether a tween still exists and whether it is playing. Completion callbacks count
 * or write to the log, so a callback that runs twice, or after a kill, shows up in the final
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// 0.1 s frames keep the arithmetic readable; fixed steps are irrelevant to tweens.
class TweenRunnerTest : public ::testing::Test {
 protected:
  TweenRunnerTest() : world(0.1f) {}
  Transform& NewTransform(const std::string& name = "Box") { return world.Create(name).GetTransform(); }
  TweenRunner& Runner() { return Tweens(world.ActiveScene()); }

  TestWorld world;
  CallLog log;
};

TEST_F(TweenRunnerTest, MoveFollowsItsEaseAndLandsExactlyOnTime) {
  Transform& box = NewTransform();
  int completions = 0;
  TweenHandle handle = Runner().Move(box, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  // Five frames of 0.1 s are half of the 1 s duration, so the linear move stands at 5.
  world.Step(5);
  EXPECT_NEAR(box.Position().x, 5.0f, 1e-4f);
  EXPECT_TRUE(handle.IsPlaying());
  world.Step(4);
  EXPECT_EQ(completions, 0);
  // The tenth frame brings the time to 1 s. 0.1 has no exact binary form, so the summed time may
  // be a hair off, yet the end must fall in this frame.
  world.Step(1);
  EXPECT_EQ(box.Position(), (Vector3{10, 0, 0}));  // Exactly the end value, not a float near it.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle.IsActive());  // Auto-kill is on by default.
  world.Step(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, DefaultEaseIsOutQuad) {
  Transform& box = NewTransform();
  Runner().Move(box, {1, 0, 0}, 1.0f);
  world.Step(5);
  // OutQuad is 1 - (1 - t)^2, which at t = 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(box.Position().x, 0.75f, 1e-4f);
}

TEST_F(TweenRunnerTest, StartDelayWaitsAndReadsTheStartValueWhenItEnds) {
  Transform& box = NewTransform();
  Runner().Move(box, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  world.Step(3);
  EXPECT_EQ(box.Position(), Vector3::Zero());
  box.SetPosition({4, 0, 0});  // Moved during the delay: the tween starts from here.
  world.Step(2);               // 0.5 s: the delay is over, no time has run yet.
  EXPECT_NEAR(box.Position().x, 4.0f, 1e-4f);
  world.Step(5);
  // Half of the duration has run since the delay ended, so the box is midway between 4, where it
  // was moved to, and 10.
  EXPECT_NEAR(box.Position().x, 7.0f, 1e-4f);
}

TEST_F(TweenRunnerTest, CompletionsOfOneFrameRunInCreationOrderAfterTheEndValue) {
  Transform& a = NewTransform("A");
  Transform& b = NewTransform("B");
  // The callback logs the scale it finds, so the text itself shows that the end value was written
  // before the callback ran.
  Runner().Scale(b, 2.0f, 0.25f).OnComplete([&] { log.Add("B:" + std::to_string(b.LocalScale().x)); });
  Runner().Scale(a, 3.0f, 0.3f).OnComplete([&] { log.Add("A:" + std::to_string(a.LocalScale().x)); });
  Runner().DelayedCall(0.25f, [&] { log.Add("call"); });
  world.Step(3);  // All three end inside the third frame.
  // Creation order wins over due time: the call is due at 0.25 s, before A at 0.3 s, but was
  // created after A and so runs after it.
  EXPECT_EQ(log.Joined(), "B:2.000000 A:3.000000 call");
}

TEST_F(TweenRunnerTest, CompletionCanChainANewTweenOnTheSameTarget) {
  Transform& badge = NewTransform();
  Runner().Scale(badge, 2.0f, 0.2f).OnComplete([&] {
    // The new tween is added from inside a completion, while the runner is in the middle of its
    // own update.
    Tweens(badge).Scale(badge, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { log.Add("back"); });
  });
  world.Step(2);
  EXPECT_EQ(badge.LocalScale().x, 2.0f);
  world.Step(1);  // The chained tween first advances in the frame after it was made.
  // The chained tween has had one frame of its three, so the scale has left 2 but not yet reached
  // 1.
  EXPECT_GT(badge.LocalScale().x, 1.0f);
  EXPECT_LT(badge.LocalScale().x, 2.0f);
  world.Step(2);
  EXPECT_EQ(badge.LocalScale(), Vector3::One());
  EXPECT_EQ(log.Joined(), "back");
}

TEST_F(TweenRunnerTest, KillByTargetStopsItsTweensWithoutCompletion) {
  Transform& box = NewTransform("Box");
  Transform& other = NewTransform("Other");
  Runner().Move(box, {10, 0, 0}, 1.0f).OnComplete([&] { log.Add("move"); });
  Runner().Scale(box, 5.0f, 1.0f).OnComplete([&] { log.Add("scale"); });
  TweenHandle survivor = Runner().Move(other, {1, 0, 0}, 1.0f).OnComplete([&] { log.Add("other"); });
  world.Step(2);
  // Taken before the kill, so ten more frames would reveal any further movement of the box.
  const Vector3 stoppedAt = box.Position();
  // Kill returns how many tweens it stopped: here the move and the scale of this target, not the
  // tween on the other one.
  EXPECT_EQ(Runner().Kill(box), 2);
  world.Step(10);
  EXPECT_EQ(box.Position(), stoppedAt);
  EXPECT_EQ(log.Joined(), "other");
  EXPECT_FALSE(survivor.IsActive());
  EXPECT_EQ(Runner().Kill(box), 0);
}

TEST_F(TweenRunnerTest, KillWithCompleteJumpsToTheEndAndRunsTheCompletionOnce) {
  Transform& box = NewTransform();
  // The long delay means that the tween has not begun when it is killed, so completing it must
  // skip the wait as well as the move.
  Runner().Move(box, {10, 0, 0}, 1.0f).SetDelay(5.0f).OnComplete([&] { log.Add("done"); });
  world.Step(1);
  EXPECT_EQ(Runner().Kill(box, true), 1);
  EXPECT_EQ(box.Position(), (Vector3{10, 0, 0}));
  // 60 frames are 6 s, as long as the 5 s delay and the 1 s move together. A tween that was still
  // alive would log "done" a second time.
  world.Step(60);
  EXPECT_EQ(log.Joined(), "done");
}

TEST_F(TweenRunnerTest, KillByHandleStopsOnlyThatTweenAndStaleHandlesNameNothing) {
  Transform& bar = NewTransform();
  TweenHandle fill = Runner().ScaleY(bar, 0.5f, 1.0f).OnComplete([&] { log.Add("fill"); });
  Runner().Move(bar, {1, 0, 0}, 0.5f).OnComplete([&] { log.Add("move"); });
  fill.Kill();
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(fill.IsPlaying());
  world.Step(10);
  EXPECT_EQ(log.Joined(), "move");
  // The fill was killed before its first frame, so the scale on Y was never written.
  EXPECT_EQ(bar.LocalScale().y, 1.0f);

  // The freed record is handed out again; the old handle must not reach the new tween.
  TweenHandle next = Runner().ScaleY(bar, 2.0f, 1.0f);
  fill.Kill();
  EXPECT_TRUE(next.IsActive());
  EXPECT_NE(fill, next);
}

TEST_F(TweenRunnerTest, KillInsideACompletionOfAnotherTween) {
  Transform& a = NewTransform("A");
  Transform& b = NewTransform("B");
  // Kills a tween the runner has yet to reach in the same update, so the update must cope with its
  // tweens being removed from within a callback.
  Runner().Move(a, {1, 0, 0}, 0.1f).OnComplete([&] { Tweens(b).Kill(b); });
  Runner().Move(b, {1, 0, 0}, 0.1f).OnComplete([&] { log.Add("b"); });
  world.Step(1);
  EXPECT_EQ(log.Joined(), "");  // b ended in the same frame, after a: it was killed first.
  // b was never moved, which shows that a tween's value and completion are both handled before the
  // next tween is advanced.
  EXPECT_EQ(b.Position(), Vector3::Zero());
}

TEST_F(TweenRunnerTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
  GameObject& item = world.Create("Item");
  int setterCalls = 0;
  Object* seen = nullptr;
  Runner().Scale(item.GetTransform(), 0.0f, 1.0f).OnComplete([&] { log.Add("scale"); });
  Runner()
      .To(item, 0.0f, 1.0f, 1.0f,
          [&setterCalls, &seen, target = &item](float) {
            // The setter stores the pointer without reading through it, and the test later
            // compares addresses, so nothing here touches the item after it is destroyed.
            ++setterCalls;
            seen = target;
          })
      .OnComplete([&] { log.Add("float"); });
  world.Step(2);
  const int callsBefore = setterCalls;
  EXPECT_EQ(seen, &item);
  world.App().Destroy(item);
  // Twenty frames are 2 s, well past the 1 s duration, so a surviving tween would have called its
  // setter or its completion by now.
  world.Step(20);
  EXPECT_EQ(setterCalls, callsBefore);
  EXPECT_EQ(log.Joined(), "");
  EXPECT_EQ(Runner().ActiveTweenCount(), 0);
}

TEST_F(TweenRunnerTest, AutoKillOffKeepsAFinishedTweenUntilKilled) {
  Transform& box = NewTransform();
  TweenHandle handle = Runner().Scale(box, 2.0f, 0.2f).SetAutoKill(false).OnComplete([&] { log.Add("done"); });
  // The tween ends after two frames and stays idle for three more. It remains active, because its
  // record is kept, but no longer counts as playing.
  world.Step(5);
  EXPECT_TRUE(handle.IsActive());
  EXPECT_FALSE(handle.IsPlaying());
  // The kill still returns 1, since a finished tween that was kept is removed like a running one.
  EXPECT_EQ(Runner().Kill(box, true), 1);  // Already complete: no second completion.
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(log.Joined(), "done");
}

TEST_F(TweenRunnerTest, TweensAndCallsOfASceneDieWithIt) {
  world.App().Scenes().SetBuildList({{"First", [](Scene&) {}}, {"Second", [](Scene&) {}}});
  // Comes before the tweens are made, since they belong to the runner of the scene that is active
  // at that moment.
  world.App().Scenes().LoadSceneNow(0);
  Transform& box = NewTransform();
  TweenHandle move = Tweens(box).Move(box, {1, 0, 0}, 1.0f).OnComplete([&] { log.Add("move"); });
  TweenHandle call = Tweens(world.ActiveScene()).DelayedCall(0.5f, [&] { log.Add("call"); });
  world.Step(1);
  world.App().Scenes().LoadScene(1);
  // LoadScene only asks for the change. By the end of this step the first scene is gone, along
  // with its runner.
  world.Step(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(call.IsActive());
  move.Kill();  // A handle of a runner that is gone is safe to use.
  // 2 s pass, longer than the 1 s move and the 0.5 s call, so either would have logged if it had
  // outlived its scene.
  world.Step(20);
  EXPECT_EQ(log.Joined(), "");
}

// Game-time calls follow the time scale; real-time calls do not.
TEST_F(TweenRunnerTest, DelayedCallsInGameTimeAndRealTimeUnderTimeScale) {
  struct Case {
    float timeScale;
    int gameCallFrame;  ///< Frame (of 1/8 s real time) in which the 1 s game-time call runs; -1 never.
  };
  // At scale 0.5 a game second lasts two real seconds, which is 16 frames of 1/8 s. At scale 0
  // game time stands still, so the call never comes due.
  for (const Case c : {Case{1.0f, 8}, Case{0.5f, 16}, Case{0.0f, -1}}) {
    SCOPED_TRACE(c.timeScale);
    // A world of its own for each case keeps the clock, the scale and pending calls from leaking
    // into the next one.
    TestWorld scaled(0.125f);
    scaled.App().GetClock().SetTimeScale(c.timeScale);
    int gameFrame = -1;
    int realFrame = -1;
    int frame = 0;
    TweenRunner& runner = Tweens(scaled.ActiveScene());
    runner.DelayedCall(1.0f, [&] { gameFrame = frame; });
    runner.DelayedCall(
        1.0f, [&] { realFrame = frame; }, true);
    // The callbacks capture the loop counter by reference, so each records the frame being stepped
    // when it runs. 30 frames go well past the latest expected one, 16.
    for (frame = 1; frame <= 30; ++frame) scaled.Step();
    EXPECT_EQ(gameFrame, c.gameCallFrame);
    EXPECT_EQ(realFrame, 8);
  }
}

TEST_F(TweenRunnerTest, RealtimeTweensRunWhileGameTimeIsStopped) {
  world.App().GetClock().SetTimeScale(0.0f);
  Transform& curtain = NewTransform("Curtain");
  Transform& frozen = NewTransform("Frozen");
  Runner().Move(curtain, {1, 0, 0}, 0.5f).SetRealtime();
  Runner().Move(frozen, {1, 0, 0}, 0.5f);
  // Five frames are 0.5 s of real time, just enough for the real-time move to finish.
  world.Step(5);
  EXPECT_EQ(curtain.Position().x, 1.0f);
  EXPECT_EQ(frozen.Position().x, 0.0f);
}

TEST_F(TweenRunnerTest, ReservedCapacityServesTheGameAndGrowsPastIt) {
  TweenRunner& runner = Runner();
  EXPECT_GE(runner.TweenCapacity(), TweenRunner::DefaultTweenCapacity);
  EXPECT_GE(runner.SequenceCapacity(), TweenRunner::DefaultSequenceCapacity);
  // Copied before the loop, because the capacity itself changes once more tweens are made than
  // were reserved.
  const int32_t reserved = runner.TweenCapacity();
  Transform& box = NewTransform();
  int completions = 0;
  for (int32_t i = 0; i < reserved + 100; ++i) {
    runner.To(box, 0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] { ++completions; });
  }
  EXPECT_GT(runner.TweenCapacity(), reserved);
  // One 0.1 s frame ends them all at once. The count then proves that no tween and no callback was
  // lost when the storage grew.
  world.Step(1);
  EXPECT_EQ(completions, reserved + 100);
  EXPECT_EQ(runner.ActiveTweenCount(), 0);
}

}  // namespace
