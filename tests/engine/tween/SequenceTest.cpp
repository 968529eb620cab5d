/*
 * Plays tweens through a sequence and checks when its entries start, finish or drop out. The tests
 * append tweens to a sequence, step a world whose frames last 0.125 s unless changed, then compare
 * transform values and the shared log. Completion callbacks write to that log, so its joined text
 * shows both which ones ran and in what order.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  SequenceTest() : world(0.125f) {}
  TweenRunner& Runner() { return Tweens(world.ActiveScene()); }
  TestWorld world;
  CallLog log;
};

TEST_F(SequenceTest, EntriesPlayOneAfterAnotherAndTheLaterOneStartsFromTheEarliersEnd) {
  Transform& button = world.Create("Button").GetTransform();
  TweenRunner& runner = Runner();
  TweenHandle sequence =
      runner.Sequence()
          .Append(runner.Scale(button, 1.5f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.Add("up"); }))
          .AppendInterval(0.25f)
          .Append(runner.Scale(button, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.Add("down"); }))
          .OnComplete([&] { log.Add("sequence"); });
  // Four frames of 0.125 s make 0.5 s, exactly the length of the first tween. These times are
  // exact in binary, so no rounding blurs the border between entries.
  world.Step(4);
  EXPECT_EQ(button.LocalScale().x, 1.5f);
  EXPECT_EQ(log.Joined(), "up");
  world.Step(2);  // The interval: the second tween has not begun.
  EXPECT_EQ(button.LocalScale().x, 1.5f);
  // The second tween is now 0.25 s into its 0.5 s, half way from 1.5 to 1.0, hence 1.25.
  world.Step(2);
  EXPECT_NEAR(button.LocalScale().x, 1.25f, 1e-5f);
  EXPECT_TRUE(sequence.IsPlaying());
  world.Step(2);
  EXPECT_EQ(button.LocalScale().x, 1.0f);
  EXPECT_EQ(log.Joined(), "up down sequence");
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AFrameThatJumpsPastSeveralEntriesFinishesThemAllInOrder) {
  Transform& box = world.Create("Box").GetTransform();
  TweenRunner& runner = Runner();
  runner.Sequence()
      .Append(runner.Move(box, {1, 0, 0}, 0.1f).OnComplete([&] { log.Add("a"); }))
      .Append(runner.Move(box, {2, 0, 0}, 0.1f).OnComplete([&] { log.Add("b"); }))
      .OnComplete([&] { log.Add("end"); });
  // One 0.3 s frame outlasts both 0.1 s moves, so the time left over from the first must carry
  // into the second within the same step.
  world.SetFrameTime(0.3f);
  world.Step();
  EXPECT_EQ(log.Joined(), "a b end");
  EXPECT_EQ(box.Position().x, 2.0f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensAndKillingAMemberSkipsIt) {
  Transform& box = world.Create("Box").GetTransform();
  TweenRunner& runner = Runner();
  TweenHandle first = runner.Move(box, {1, 0, 0}, 0.25f).OnComplete([&] { log.Add("first"); });
  TweenHandle second = runner.Move(box, {2, 0, 0}, 0.25f).OnComplete([&] { log.Add("second"); });
  TweenHandle sequence = runner.Sequence().Append(first).Append(second).OnComplete([&] { log.Add("end"); });
  first.Kill();
  // Two frames are just the 0.25 s that the second move needs, so the log holds "end" only if the
  // killed entry uses up no time.
  world.Step(2);  // The killed first entry is skipped; the second runs at once.
  EXPECT_EQ(log.Joined(), "second end");

  TweenHandle third = runner.Move(box, {3, 0, 0}, 0.25f).OnComplete([&] { log.Add("third"); });
  TweenHandle other = runner.Sequence().Append(third).OnComplete([&] { log.Add("other"); });
  // One frame brings the 0.25 s move half way, so the sequence is killed while its member is
  // running.
  world.Step();
  other.Kill();
  EXPECT_FALSE(third.IsActive());
  world.Step(4);
  EXPECT_EQ(log.Joined(), "second end");
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, DestroyedTargetInASequenceIsSkippedWithoutCompletion) {
  GameObject& item = world.Create("Item");
  Transform& box = world.Create("Box").GetTransform();
  TweenRunner& runner = Runner();
  runner.Sequence()
      .Append(runner.Scale(item.GetTransform(), 2.0f, 0.25f).OnComplete([&] { log.Add("item"); }))
      .Append(runner.Scale(box, 2.0f, 0.25f).OnComplete([&] { log.Add("box"); }))
      .OnComplete([&] { log.Add("end"); });
  world.Step();
  world.App().Destroy(item);
  // These 0.5 s leave ample room for the 0.25 s box tween, and "end" shows that the sequence
  // completes although one entry never did.
  world.Step(4);
  EXPECT_EQ(log.Joined(), "box end");
}

}  // namespace
