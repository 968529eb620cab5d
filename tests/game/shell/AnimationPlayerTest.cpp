/*
 * Checks how an animation player passes its calls on to the animator on the same object. A small
 * controller with three states and one parameter of each kind stands behind it. Direct plays and
 * resets show in the current state at once, while triggers and the end of a state need the world
 * to step. A last test leaves the animator out and expects quiet failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "game/data/Const.h"
#include "game/shell/AnimationPlayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;
using Engine::Testing::LogCapture;
using Engine::Testing::TestWorld;

namespace {

// Idle is the state a reset returns to. Walk lasts 0.5 s and does not loop, so it can end. Sit is
// entered through the trigger from Idle alone, so a test of the trigger has to start from Idle.
std::shared_ptr<const Engine::AnimatorController> MakeController() {
  auto controller = std::make_shared<Engine::AnimatorController>("Customer");
  controller->AddState({"Idle", 1.0f, true});
  controller->AddState({"Walk", 0.5f, false});
  controller->AddState({"Sit", 1.0f, true});
  controller->AddBool(std::string(Const::AnimationKey::Move));
  controller->AddFloat(std::string(Const::AnimationKey::MoveType));
  controller->AddInt("Level");
  controller->AddTrigger(std::string(Const::AnimationKey::StartSit));
  controller->AddTransition({"Idle", "Sit", {{std::string(Const::AnimationKey::StartSit)}}, std::nullopt});
  return controller;
}

class AnimationPlayerTest : public ::testing::Test {
 protected:
  AnimationPlayerTest() {
    Engine::GameObject& body = world.Create("Customer");
    // The animator has to be on the object before the animation player is added, as that one looks
    // for it there.
    animator = &body.AddComponent<Engine::Animator>();
    animator->SetController(MakeController());
    player = &body.AddComponent<AnimationPlayer>();  // Finds the animator beside it.
  }

  TestWorld world;
  Engine::Animator* animator = nullptr;
  AnimationPlayer* player = nullptr;
};

TEST_F(AnimationPlayerTest, PlayByParamSetsTheParameterOfTheValueType) {
  struct Case {
    const char* name;
    std::string_view key;
    AnimationParameter value;
    std::function<bool(const Engine::Animator&)> applied;
  };
  // The type held by the value picks the kind of parameter that is set; an empty value (monostate)
  // stands for a trigger. The integer is spelled int32_t to select that alternative exactly.
  const Case cases[] = {
      {"flag", Const::AnimationKey::Move, true, [](const auto& a) { return a.GetBool("Move"); }},
      {"float", Const::AnimationKey::MoveType, 0.5f, [](const auto& a) { return a.GetFloat("Move Type") == 0.5f; }},
      {"integer", "Level", int32_t{3}, [](const auto& a) { return a.GetInteger("Level") == 3; }},
      {"no value", Const::AnimationKey::StartSit, std::monostate{},
       [](const auto& a) { return a.CurrentStateInfo().IsName("Sit"); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Clears what the case before left behind and returns to Idle, where the trigger's transition
    // starts.
    player->ResetAni();
    player->PlayByParam(test.key, test.value);
    world.Step();  // A trigger is taken as a transition when the animator advances.
    EXPECT_TRUE(test.applied(*animator));
  }
  // The last case ended in Sit. Without this reset the check below would pass even if the call
  // without a value did nothing.
  player->ResetAni();
  player->PlayByParam(Const::AnimationKey::StartSit);
  world.Step();
  EXPECT_TRUE(player->CheckingAni("Sit"));
}

// Without stop, Walk starts and the Move flag survives; with stop, the flag is cleared before Sit
// starts. No step is run, so the state must change within the call.
TEST_F(AnimationPlayerTest, PlayWithStopResetsTheStateMachineFirst) {
  player->PlayByParam(Const::AnimationKey::Move, true);
  player->Play("Walk", false);
  EXPECT_TRUE(animator->GetBool("Move"));
  EXPECT_TRUE(player->CheckingAni("Walk"));

  player->Play("Sit", true);
  EXPECT_FALSE(animator->GetBool("Move"));
  EXPECT_TRUE(player->CheckingAni("Sit"));
  player->ResetAni();
  EXPECT_TRUE(player->CheckingAni("Idle"));
}

TEST_F(AnimationPlayerTest, IsEndAniOnceTheStateHasPlayedThrough) {
  player->Play("Walk", false);
  EXPECT_TRUE(player->CheckingAni("Walk"));
  EXPECT_FALSE(player->IsEndAni("Walk"));
  // At 0.3 s Walk is still running, at 0.6 s it is past its 0.5 s. Asking for Idle gives false
  // throughout, because a state that is not current does not count as ended.
  world.StepSeconds(0.3f);
  EXPECT_FALSE(player->IsEndAni("Walk"));
  world.StepSeconds(0.3f);
  EXPECT_TRUE(player->IsEndAni("Walk"));
  EXPECT_FALSE(player->IsEndAni("Idle"));
  EXPECT_FALSE(player->CheckingAni("Idle"));
}

TEST(AnimationPlayerWithoutAnimator, DoesNothingAndSaysSoOnce) {
  TestWorld world;
  // The capture comes before the component, so a message logged while it is added would be counted
  // too. Five calls follow, and together they may log one line; the two queries answer false.
  LogCapture capture;
  auto& player = world.Create("Statue").AddComponent<AnimationPlayer>();
  player.Play("Walk", true);
  player.PlayByParam("Move", true);
  player.ResetAni();
  EXPECT_FALSE(player.IsEndAni("Walk"));
  EXPECT_FALSE(player.CheckingAni("Walk"));
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_EQ(capture.Errors()[0], "AnimationPlayer on Statue has no animator");
}

}  // namespace
