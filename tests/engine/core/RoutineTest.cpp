#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  TestWorld world{0.02f};
  GameObject& object = world.Create("Host");
  Host& host = object.AddComponent<Host>();
  uint64_t Frame() { return world.App().GetClock().FrameCount(); }
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  int steps = 0;
  auto routine = [&]() -> Routine {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  };
  const RoutineHandle handle = host.StartRoutine(routine());
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(handle.IsRunning());
  world.Step(3);
  EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, EachWaitKindResumesWhenItShould) {
  struct Case {
    const char* name;
    std::function<Routine(std::vector<uint64_t>&, TestWorld&)> make;
    std::vector<uint64_t> expectedFrames;
  };
  bool flag = false;
  const Case cases[] = {
      {"next frame",
       [](std::vector<uint64_t>& frames, TestWorld& w) -> Routine {
         co_await NextFrame{};
         frames.push_back(w.App().GetClock().FrameCount());
       },
       {1}},
      {"game seconds",  // 0.1 s at 0.02 s a frame: five frames later.
       [](std::vector<uint64_t>& frames, TestWorld& w) -> Routine {
         co_await WaitForSeconds(0.1f);
         frames.push_back(w.App().GetClock().FrameCount());
       },
       {5}},
      {"until",
       [&flag](std::vector<uint64_t>& frames, TestWorld& w) -> Routine {
         co_await WaitUntil([&flag] { return flag; });
         frames.push_back(w.App().GetClock().FrameCount());
       },
       {3}},
      {"end of frame, twice",
       [](std::vector<uint64_t>& frames, TestWorld& w) -> Routine {
         co_await WaitForEndOfFrame{};
         frames.push_back(w.App().GetClock().FrameCount());
         co_await WaitForEndOfFrame{};
         frames.push_back(w.App().GetClock().FrameCount());
       },
       {1, 2}},
      {"fixed step",
       [](std::vector<uint64_t>& frames, TestWorld& w) -> Routine {
         co_await WaitForFixedStep{};
         frames.push_back(w.App().GetClock().FrameCount());
       },
       {1}},
  };
  for (const Case& c : cases) {
    TestWorld local{0.02f};
    auto& localHost = local.Create("H").AddComponent<Host>();
    std::vector<uint64_t> frames;
    flag = false;
    localHost.StartRoutine(c.make(frames, local));
    for (int frame = 1; frame <= 6; ++frame) {
      if (frame == 3) flag = true;
      local.Step();
    }
    EXPECT_EQ(frames, c.expectedFrames) << c.name;
  }
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
  world.App().GetClock().SetTimeScale(0.5f);
  uint64_t gameDone = 0;
  uint64_t realDone = 0;
  auto game = [&]() -> Routine {
    co_await WaitForSeconds(0.1f);
    gameDone = Frame();
  };
  auto real = [&]() -> Routine {
    co_await WaitForSecondsRealtime(0.1f);
    realDone = Frame();
  };
  host.StartRoutine(game());
  host.StartRoutine(real());
  world.Step(12);
  EXPECT_EQ(realDone, 5u);
  EXPECT_EQ(gameDone, 10u);
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndOtherRoutineCanBeAwaited) {
  std::vector<std::string> order;
  auto inner = [&]() -> Routine {
    order.push_back("inner start");
    co_await NextFrame{};
    order.push_back("inner end");
  };
  auto outer = [&]() -> Routine {
    order.push_back("outer start");
    co_await inner();
    order.push_back("outer after inner");
  };
  auto waiter = [&](RoutineHandle other) -> Routine {
    co_await WaitForRoutine(other);
    order.push_back("waiter");
  };
  const RoutineHandle outerHandle = host.StartRoutine(outer());
  host.StartRoutine(waiter(outerHandle));
  world.Step(3);
  EXPECT_EQ(order,
            (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner", "waiter"}));
  EXPECT_FALSE(outerHandle.IsRunning());
}

TEST_F(RoutineTest, InlineAwaitsInALoopKeepTheStackFlat) {
  // Each await either ends at once or ends after a frame; neither may nest a stack frame per
  // turn of the loop (a long loop would overflow the stack).
  constexpr int kAtOnce = 200'000;
  constexpr int kAfterAWait = 5;
  int endedAtOnce = 0;
  int endedAfterAWait = 0;
  auto atOnce = [&]() -> Routine {
    ++endedAtOnce;
    co_return;
  };
  auto afterAWait = [&]() -> Routine {
    co_await NextFrame{};
    ++endedAfterAWait;
  };
  auto loop = [&]() -> Routine {
    for (int i = 0; i < kAtOnce; ++i) co_await atOnce();
    for (int i = 0; i < kAfterAWait; ++i) co_await afterAWait();
  };
  const RoutineHandle handle = host.StartRoutine(loop());
  EXPECT_EQ(endedAtOnce, kAtOnce);
  for (int frame = 1; frame <= kAfterAWait; ++frame) {
    world.Step(1);
    EXPECT_EQ(endedAfterAWait, frame) << "one inline routine ends per frame, and the next starts in that frame";
  }
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnersRoutinesCanStartOneThatSurvives) {
  int otherSteps = 0;
  int replacementSteps = 0;
  bool restarterContinuedAfterStop = false;
  auto other = [&]() -> Routine {
    for (;;) {
      ++otherSteps;
      co_await NextFrame{};
    }
  };
  auto replacement = [&]() -> Routine {
    for (;;) {
      ++replacementSteps;
      co_await NextFrame{};
    }
  };
  auto restarter = [&]() -> Routine {
    co_await NextFrame{};
    host.StopAllRoutines();
    host.StartRoutine(replacement());
    restarterContinuedAfterStop = true;  // The current step finishes...
    co_await NextFrame{};
    ADD_FAILURE() << "...but a stopped routine never resumes";
  };
  host.StartRoutine(other());
  const RoutineHandle restarterHandle = host.StartRoutine(restarter());
  world.Step(4);
  EXPECT_TRUE(restarterContinuedAfterStop);
  EXPECT_FALSE(restarterHandle.IsRunning());
  EXPECT_EQ(otherSteps, 2);  // Its start and frame 1, where it ran before the restarter.
  EXPECT_EQ(replacementSteps, 4);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
  int steps = 0;
  auto counting = [&]() -> Routine {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  };
  const RoutineHandle handle = host.StartRoutine(counting());
  world.Step();
  object.SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  object.SetActive(true);
  world.Step(2);
  EXPECT_EQ(steps, 2);

  GameObject& other = world.Create("Other");
  auto& otherHost = other.AddComponent<Host>();
  const RoutineHandle second = otherHost.StartRoutine(counting());
  world.App().Destroy(other);
  world.Step();
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(world.App().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectRunsNothing) {
  object.SetActive(false);
  bool ran = false;
  auto routine = [&]() -> Routine {
    ran = true;
    co_return;
  };
  EXPECT_FALSE(host.StartRoutine(routine()).IsRunning());
  EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, StoppedHandleStaysSafeAfterItsSlotIsReused) {
  auto waitForever = [&]() -> Routine {
    for (;;) co_await NextFrame{};
  };
  const RoutineHandle first = host.StartRoutine(waitForever());
  host.StopRoutine(first);
  const RoutineHandle second = host.StartRoutine(waitForever());
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  host.StopRoutine(first);  // Stopping the old handle must not stop the new routine.
  EXPECT_TRUE(second.IsRunning());
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  LogCapture capture;
  auto throwing = [&]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("bad data");
  };
  const RoutineHandle handle = host.StartRoutine(throwing());
  world.Step(2);
  EXPECT_FALSE(handle.IsRunning());
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_TRUE(capture.HasError("bad data"));
}

}  // namespace
