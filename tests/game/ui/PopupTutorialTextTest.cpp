/*
 * Checks the tutorial text popup, which opens with its Show animation and, unlike the toast, does
 * not close when its show time is over. CloseAction starts the Hide animation, and the popup
 * leaves the controller's open list when that ends. The tests step the world between these points
 * and read the playing state and the panel's scale; the last one checks that a touch passes
 * through to the stage input.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "game/shell/AnimationPlayer.h"
#include "game/ui/PopupTutorialText.h"
#include "tests/game/ui/PopupFixture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;

namespace {

/// Stands in for the stage's joystick input: counts the presses that reach it.
class PressCounter : public Engine::Component, public Engine::IPointerDownHandler {
 public:
  void OnPointerDown(const Engine::PointerEventData&) override { ++presses; }
  int32_t presses = 0;
};

class PopupTutorialTextTest : public PopupFixture {
 protected:
  PopupTutorialTextTest() { Build(); }

  PopupTutorialText& Tutorial() { return *layer.tutorialText; }
  PopupBase* OpenText(const char* text) {
    return Controller().OpenPopup("TutoText", std::make_shared<PopupTutoParam>(text, 2.0f));
  }
  bool Shown() const { return layer.controller->IsOpenedPopup("TutoText"); }
  // Relies on a child named Panel directly found from the popup's transform; the result is
  // dereferenced unchecked.
  Engine::Transform& Panel() { return *Tutorial().GetTransform().Find("Panel"); }
  bool Playing(const char* state) { return Tutorial().animationPlayer->CheckingAni(state); }
};

TEST_F(PopupTutorialTextTest, ShowsItsTextWithTheShowAnimationAndStaysUntilTheTutorialHidesIt) {
  ASSERT_EQ(OpenText("Pick up the chocolates"), layer.tutorialText);
  EXPECT_EQ(Tutorial().contents->GetText(), "Pick up the chocolates");
  world.Step();
  EXPECT_TRUE(Playing("Show"));
  // After a single frame the panel must still be small, which shows that the animation starts from
  // its beginning.
  EXPECT_LT(Panel().LocalScale().x, 0.5f);
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Panel().LocalScale().x, 1.0f);
  // OpenText asks for 2 s, so 5 s is well past it.
  world.StepSeconds(5.0f);  // Its show time does not close it.
  EXPECT_TRUE(Shown());
}

TEST_F(PopupTutorialTextTest, CloseActionHidesItAndTheEndOfHideClosesIt) {
  OpenText("Sell to the customer");
  world.StepSeconds(0.5f);
  Tutorial().CloseAction();
  world.StepSeconds(0.2f);
  EXPECT_TRUE(Playing("Hide"));
  EXPECT_TRUE(Shown());  // Still on screen while it shrinks.
  EXPECT_LT(Panel().LocalScale().x, 0.9f);
  // 0.28 s after CloseAction. Together with the check at 0.2 s this pins the end of Hide between
  // the two.
  world.StepSeconds(0.08f);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Tutorial().GetGameObject().ActiveSelf());
}

TEST_F(PopupTutorialTextTest, OpensAgainFromTheStartAfterItWasHidden) {
  OpenText("first");
  world.StepSeconds(0.5f);
  Tutorial().CloseAction();
  // Long enough for Hide to end, so the second opening is not refused as a repeat.
  world.StepSeconds(0.4f);
  ASSERT_FALSE(Shown());
  ASSERT_EQ(OpenText("second"), layer.tutorialText);
  world.Step();
  EXPECT_TRUE(Playing("Show"));
  EXPECT_EQ(Tutorial().contents->GetText(), "second");
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Panel().LocalScale().x, 1.0f);
  EXPECT_TRUE(Shown());
}

TEST_F(PopupTutorialTextTest, WithoutItsParamItClosesAtOnce) {
  EXPECT_EQ(Controller().OpenPopup("TutoText", std::make_shared<PopupToastaParam>("toast", 1.0f)), nullptr);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Tutorial().GetGameObject().ActiveSelf());
}

TEST_F(PopupTutorialTextTest, TouchesPassThroughItToTheStageInput) {
  Engine::GameObject& input = world.Create("InputPanel");
  auto& panel = input.AddComponent<PressCounter>();
  // Registered as the full screen handler, so the press counted below must have got past the popup
  // layer.
  Events().SetFullScreenHandler(&panel);
  OpenText("Walk to the shelf");
  world.StepSeconds(0.5f);
  // The top edge lies 960 reference pixels above the centre, so this is 650 below the top, at
  // screen pixel (270, 635).
  Tap(PixelAt({0.0f, 960.0f - 650.0f}));  // Right on the text panel.
  EXPECT_EQ(panel.presses, 1);
}

}  // namespace
