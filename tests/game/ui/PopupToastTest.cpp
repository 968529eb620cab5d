/*
 * Checks the life of a toast from opening to closing itself, mostly by stepping the world to
 * moments just before and just after an expected change. A toast pops in for 0.3 s and then stays
 * for its show time, so one opened with 1 s ends after about 1.3 s. Other tests hide it early,
 * open it with a missing or foreign param, and look for its text in the draw list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "game/ui/PopupToast.h"
#include "tests/game/ui/PopupFixture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;

namespace {

class PopupToastTest : public PopupFixture {
 protected:
  // No modal popups are added, so the toast is tested with just what BuildPopupController makes.
  PopupToastTest() { Build(); }

  // Hands back the controller's answer: the toast, or nullptr when the request was dropped or the
  // toast closed itself while opening.
  PopupBase* OpenToast(const char* text, float showTime) {
    return Controller().OpenPopup("Toast", std::make_shared<PopupToastaParam>(text, showTime));
  }
  bool ToastShown() const { return layer.controller->IsOpenedPopup("Toast"); }
  const std::string& ToastText() const { return layer.toast->contentsText->GetText(); }
  float PanelScale() const { return layer.toast->doScaleObject->LocalScale().x; }
};

TEST_F(PopupToastTest, PopsInThenStaysForItsShowTimeAndClosesItself) {
  ASSERT_EQ(OpenToast("Not enough money", 1.0f), layer.toast);
  EXPECT_EQ(ToastText(), "Not enough money");
  EXPECT_EQ(PanelScale(), 0.0f);
  world.StepSeconds(0.15f);
  EXPECT_GT(PanelScale(), 0.0f);
  // The limit lies above 1, so the pop-in may overshoot its final size on the way.
  EXPECT_LT(PanelScale(), 1.2f);
  world.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
  world.StepSeconds(0.85f);  // 1.2 s: 0.3 s pop-in + 1 s show time not over yet.
  EXPECT_TRUE(ToastShown());
  // The clock is now at 1.35 s, past the 1.3 s at which the toast ends.
  world.StepSeconds(0.15f);
  EXPECT_FALSE(ToastShown());
  EXPECT_FALSE(layer.toast->GetGameObject().ActiveSelf());
}

TEST_F(PopupToastTest, ASecondToastWhileOneShowsIsDroppedAndANewOneShowsAfterItClosed) {
  OpenToast("first", 1.0f);
  world.StepSeconds(0.5f);
  EXPECT_EQ(OpenToast("second", 1.0f), nullptr);
  EXPECT_EQ(ToastText(), "first");
  // 1.4 s after the first toast opened, so it has closed by itself and the key is free again.
  world.StepSeconds(0.9f);
  ASSERT_FALSE(ToastShown());
  ASSERT_EQ(OpenToast("third", 1.0f), layer.toast);
  EXPECT_EQ(ToastText(), "third");
  // Each opening must start from zero scale, not from the full size the previous toast ended with.
  EXPECT_EQ(PanelScale(), 0.0f);
  world.StepSeconds(1.2f);
  EXPECT_TRUE(ToastShown());
}

TEST_F(PopupToastTest, AToastHiddenEarlyDoesNotCutTheNextOneShort) {
  OpenToast("first", 1.0f);
  world.StepSeconds(0.5f);
  Controller().CloseFrontPopup();  // Background touch: a toast has no close button.
  ASSERT_FALSE(ToastShown());
  OpenToast("second", 1.0f);
  // 1.6 s after the first opening but 1.1 s after the second. A timer left over from the first
  // toast would have fired at 1.3 s and closed the second one 0.8 s after it opened.
  world.StepSeconds(1.1f);  // The first one would have closed by now.
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(ToastText(), "second");
  world.StepSeconds(0.3f);
  EXPECT_FALSE(ToastShown());
}

TEST_F(PopupToastTest, HiddenDuringItsPopInItStaysHidden) {
  OpenToast("first", 0.5f);
  // Still inside the 0.3 s pop-in. What was to follow it must not act on the toast once it is
  // hidden.
  world.StepSeconds(0.1f);
  Controller().CloseFrontPopup();
  world.StepSeconds(1.0f);
  EXPECT_FALSE(ToastShown());
  EXPECT_FALSE(layer.toast->GetGameObject().ActiveSelf());
  EXPECT_EQ(OpenToast("again", 0.5f), layer.toast);
}

// A param the toast cannot use, with a name for the test output.
struct WrongParamCase {
  const char* name;
  std::shared_ptr<const IPopupParamBase> param;
};

class ToastWithoutItsParamTest : public PopupToastTest, public ::testing::WithParamInterface<WrongParamCase> {};

TEST_P(ToastWithoutItsParamTest, ClosesAtOnce) {
  // The toast closes itself during the call, so the caller gets nullptr and not a popup that is
  // already hidden.
  EXPECT_EQ(Controller().OpenPopup("Toast", GetParam().param), nullptr);
  EXPECT_FALSE(ToastShown());
  EXPECT_FALSE(Controller().IsOpenAnyPopup());
  EXPECT_FALSE(layer.toast->GetGameObject().ActiveSelf());
  EXPECT_EQ(OpenToast("later", 1.0f), layer.toast);  // And it can be opened properly afterwards.
}

INSTANTIATE_TEST_SUITE_P(
    Params, ToastWithoutItsParamTest,
    ::testing::Values(WrongParamCase{"None", nullptr},
                      WrongParamCase{"TutorialParam", std::make_shared<PopupTutoParam>("tutorial", 1.0f)}),
    [](const ::testing::TestParamInfo<WrongParamCase>& info) { return std::string(info.param.name); });

TEST_F(PopupToastTest, AShowTimeThatIsNotANumberClosesRightAfterThePopIn) {
  // Comparisons with NaN are false, so a wait tested against it might never end. The toast must
  // treat it as no show time and close between 0.2 s and 0.4 s.
  OpenToast("odd", std::numeric_limits<float>::quiet_NaN());
  world.StepSeconds(0.2f);
  EXPECT_TRUE(ToastShown());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(ToastShown());
}

TEST_F(PopupToastTest, IsDrawnNearTheTopMiddleOfTheScreenAboveTheStageUi) {
  OpenToast("Coming soon", 2.0f);
  // Lets the pop-in finish, so the text is measured at full size.
  world.StepSeconds(0.4f);
  Engine::UiDrawList list;
  Engine::BuildUiDrawList(world.ActiveScene(), world.App().GetScreen(), list);
  // Also guards the access to the first canvas below.
  ASSERT_EQ(list.CanvasCount(), 1u);
  const Engine::UiDrawItem* text = nullptr;
  for (const auto& item : list.Items(list.Canvases()[0])) {
    if (item.kind == Engine::UiDrawKind::Text && item.text == "Coming soon") text = &item;
  }
  ASSERT_NE(text, nullptr);
  const Engine::Vector2 center = text->rect.Center();
  EXPECT_NEAR(center.x, 270.0f, 1.0f);
  // Screen y grows upwards here: the text must be centred above pixel 576 and end below the top
  // edge at 960.
  EXPECT_GT(center.y, 960.0f * 0.6f);
  EXPECT_LT(text->rect.y + text->rect.height, 960.0f);
  EXPECT_EQ(text->color, Engine::Color::White());
  EXPECT_EQ(list.Canvases()[0].sortingOrder, PopupStyle::CanvasSortingOrder);
}

}  // namespace
