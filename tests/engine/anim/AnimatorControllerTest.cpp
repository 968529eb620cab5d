/*
 * Checks the rules an AnimatorController applies while it is being built: which state it starts
 * in, and which states, parameters and transitions it turns down. The tests start from the same
 * small controller, make calls that should succeed or fail, and compare the return value, the
 * logged error and the definitions that were stored.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

AnimatorController TwoStates() {
  AnimatorController controller("Door");
  controller.AddState({"Closed", 1.0f, true});
  controller.AddState({"Open", 0.5f, false});
  controller.AddBool("IsOpen");
  controller.AddFloat("Speed");
  controller.AddInt("Step");
  controller.AddTrigger("Slam");
  return controller;
}

}  // namespace

TEST(AnimatorControllerTest, FirstStateIsTheDefaultUnlessChosen) {
  AnimatorController controller = TwoStates();
  EXPECT_EQ(controller.DefaultState(), 0);
  EXPECT_TRUE(controller.SetDefaultState("Open"));
  EXPECT_EQ(controller.DefaultState(), 1);
  LogCapture capture;
  EXPECT_FALSE(controller.SetDefaultState("Ajar"));
  EXPECT_TRUE(capture.HasError("'Ajar'"));
  // The failed call leaves the earlier choice in place instead of falling back to state 0.
  EXPECT_EQ(controller.DefaultState(), 1);
}

TEST(AnimatorControllerTest, BadDefinitionsAreRefusedWithTheNameThatIsWrong) {
  struct Case {
    const char* what;
    AnimatorTransition transition;
    const char* errorNames;
  };
  // Each row is wrong in one respect and otherwise uses names that TwoStates defines, so the error
  // text shows which check refused it.
  const Case cases[] = {
      {"unknown source", {"Ajar", "Open", {{"IsOpen"}}, std::nullopt}, "'Ajar'"},
      {"unknown target", {"Closed", "Ajar", {{"IsOpen"}}, std::nullopt}, "'Ajar'"},
      {"unknown parameter", {"Closed", "Open", {{"Locked"}}, std::nullopt}, "'Locked'"},
      {"bool tested as number",
       {"Closed", "Open", {{"IsOpen", AnimatorConditionMode::Greater, 1}}, std::nullopt},
       "'IsOpen' is of type Bool"},
      {"float tested for equality",
       {"Closed", "Open", {{"Speed", AnimatorConditionMode::Equals, 1}}, std::nullopt},
       "'Speed' is of type Float"},
      {"trigger tested for false",
       {"Closed", "Open", {{"Slam", AnimatorConditionMode::IfNot}}, std::nullopt},
       "'Slam' is of type Trigger"},
      {"never fires", {"Closed", "Open", {}, std::nullopt}, "neither conditions nor an exit time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With a new controller for each row, the empty transition list shows that this very refusal
    // stored nothing.
    AnimatorController controller = TwoStates();
    LogCapture capture;
    EXPECT_FALSE(controller.AddTransition(c.transition));
    EXPECT_TRUE(capture.HasError(c.errorNames));
    EXPECT_TRUE(controller.Transitions().empty());
  }
  AnimatorController controller = TwoStates();
  LogCapture capture;
  // A repeated state name, a length of zero and a repeated parameter name give three errors and
  // leave the two states as they were.
  EXPECT_FALSE(controller.AddState({"Open", 1.0f, false}));
  EXPECT_FALSE(controller.AddState({"Instant", 0.0f, false}));
  EXPECT_FALSE(controller.AddBool("IsOpen"));
  EXPECT_EQ(capture.Errors().size(), 3u);
  EXPECT_EQ(controller.States().size(), 2u);
  // An empty source means any state. It is stored as index -1, which cannot be mistaken for a
  // state, since those count from 0.
  EXPECT_TRUE(controller.AddTransition({"", "Open", {{"Step", AnimatorConditionMode::NotEqual, 0}}, std::nullopt}));
  EXPECT_EQ(controller.Transitions().back().from, -1);
}
