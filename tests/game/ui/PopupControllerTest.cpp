/*
 * Exercises the popup controller through a fixture that builds a popup layer, opens popups by key
 * and reads back the open keys in opening order, the active flags and the sibling indexes. Modal
 * popups count their opens, closes and close actions, so a test can tell a popup that was hidden
 * directly from one whose own close action ran. The layer has to be built before the controller is
 * used, either by Build or by the same steps written out where a popup must be changed before the
 * construction batch ends. The last group reaches the controller through taps, which arrive when
 * the world is stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/PopupToast.h"
#include "game/ui/PopupTutorialText.h"
#include "tests/game/ui/PopupFixture.h"
#include "tests/support/LogCapture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;
using Engine::Testing::LogCapture;

namespace {

class PopupControllerTest : public PopupFixture {};

TEST_F(PopupControllerTest, RegistersEveryPopupBelowItHiddenAndFindsItThroughTheRegistry) {
  Build({{"Setting", true}, {"Stage", true}});
  EXPECT_EQ(ManagerTable::PopupController(), &Controller());
  // The casts give the braced list a single element type; pointers to different popup classes
  // would not deduce one.
  for (PopupBase* popup : {static_cast<PopupBase*>(layer.toast), static_cast<PopupBase*>(layer.tutorialText),
                           static_cast<PopupBase*>(modal[0]), static_cast<PopupBase*>(modal[1])}) {
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << popup->Key();
  }
  EXPECT_FALSE(Controller().IsOpenAnyPopup());
  // The toast and the tutorial text each need a param of their own type, since they close
  // themselves while opening without it and OpenPopup then returns nullptr.
  EXPECT_EQ(Controller().OpenPopup("Toast", std::make_shared<PopupToastaParam>("hi", 1.0f)), layer.toast);
  EXPECT_EQ(Controller().OpenPopup("TutoText", std::make_shared<PopupTutoParam>("hi", 1.0f)), layer.tutorialText);
  EXPECT_EQ(Controller().OpenPopup("Setting"), modal[0]);
  EXPECT_EQ(Controller().OpenPopup("Stage"), modal[1]);
}

TEST_F(PopupControllerTest, APopupThatIsInactiveWhenTheControllerWakesIsStillRegistered) {
  Engine::Application& app = world.App();
  app.BeginConstruction();
  layer = BuildPopupController(world.ActiveScene());
  ModalPopup& sleeping = AddModal("Setting", false);
  // Switched off inside the batch, so the popup is already inactive when construction ends.
  // Registration must therefore not depend on the popup being active.
  sleeping.GetGameObject().SetActive(false);
  app.EndConstruction();
  EXPECT_EQ(Controller().OpenPopup("Setting"), &sleeping);
  EXPECT_TRUE(sleeping.GetGameObject().ActiveInHierarchy());
}

TEST_F(PopupControllerTest, ASecondPopupWithATakenKeyIsReportedAndStaysHidden) {
  // Has to exist before the layer is built, because the duplicate key is reported by the time
  // EndConstruction returns.
  LogCapture log;
  Engine::Application& app = world.App();
  app.BeginConstruction();
  layer = BuildPopupController(world.ActiveScene());
  ModalPopup& first = AddModal("Setting", false);
  ModalPopup& second = AddModal("Setting", false);
  ModalPopup& other = AddModal("Stage", false);
  app.EndConstruction();

  EXPECT_TRUE(log.HasError("popup key 'Setting' is used twice"));
  EXPECT_FALSE(second.GetGameObject().ActiveSelf());
  // The popup added first keeps the key, and the later one cannot be reached through it.
  EXPECT_EQ(Controller().OpenPopup("Setting"), &first);
  EXPECT_EQ(Controller().OpenPopup("Stage"), &other);  // The rest registered normally.
  EXPECT_FALSE(second.GetGameObject().ActiveSelf());
}

TEST_F(PopupControllerTest, OpeningStoresTheParamShowsThePopupAndFindsItByKey) {
  Build({{"Setting", false}});
  // ModalPopup does not read its param, so a param of another popup serves here. What counts is
  // that GetParam returns the very same object.
  const auto param = std::make_shared<PopupToastaParam>("x", 1.0f);
  PopupBase* opened = Controller().OpenPopup("Setting", param);
  ASSERT_EQ(opened, modal[0]);
  EXPECT_TRUE(opened->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(opened->GetParam(), param.get());
  EXPECT_TRUE(Controller().IsOpenedPopup("Setting"));
  EXPECT_TRUE(Controller().IsOpenAnyPopup());
  EXPECT_EQ(Controller().GetPopupByKey("Setting"), opened);
  EXPECT_EQ(modal[0]->opens, 1);
}

TEST_F(PopupControllerTest, OpeningAnOpenPopupAgainIsDroppedAndKeepsTheFirstParam) {
  Build({{"Setting", false}});
  const auto first = std::make_shared<PopupToastaParam>("first", 1.0f);
  ASSERT_NE(Controller().OpenPopup("Setting", first), nullptr);
  // A refused open returns nullptr and does not call Open again, which is why the counter stays at
  // 1 and the param is still the first one.
  EXPECT_EQ(Controller().OpenPopup("Setting", std::make_shared<PopupToastaParam>("second", 1.0f)), nullptr);
  EXPECT_EQ(modal[0]->GetParam(), first.get());
  EXPECT_EQ(modal[0]->opens, 1);
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"Setting"}));
}

TEST_F(PopupControllerTest, KeysAreWholeStrings) {
  Build({{"Setting", false}});
  ASSERT_NE(Controller().OpenPopup("Setting"), nullptr);
  // Near misses of the open key: one letter short, one letter long, different case, and empty.
  for (const char* near : {"Settin", "Settings", "setting", ""}) {
    EXPECT_FALSE(Controller().IsOpenedPopup(near)) << near;
    EXPECT_EQ(Controller().GetPopupByKey(near), nullptr) << near;
  }
}

TEST_F(PopupControllerTest, AnUnknownKeyOpensNothingAndSaysWhichKey) {
  Build({{"Setting", false}});
  ASSERT_NE(Controller().OpenPopup("Setting"), nullptr);
  LogCapture log;
  EXPECT_EQ(Controller().OpenPopup("Settings"), nullptr);
  EXPECT_TRUE(log.HasError("no popup has the key 'Settings'"));
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"Setting"}));
  // A failed open must leave the order of the open popups alone as well as the list of keys.
  EXPECT_EQ(modal[0]->GetTransform().SiblingIndex(), 0);
  EXPECT_FALSE(layer.toast->GetGameObject().ActiveSelf());
}

TEST_F(PopupControllerTest, ClosingForgetsParamAndCloseActionAndHidesThePopup) {
  Build({{"Setting", true}});
  Controller().OpenPopup("Setting", std::make_shared<PopupToastaParam>("x", 1.0f));
  // Checked while the popup is open, so that the false after closing shows a change and not a
  // callback that was missing from the start.
  ASSERT_TRUE(modal[0]->HasCloseCallBack());
  Controller().ClosePopup("Setting");
  EXPECT_FALSE(modal[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(modal[0]->GetParam(), nullptr);
  EXPECT_FALSE(modal[0]->HasCloseCallBack());
  EXPECT_FALSE(Controller().IsOpenAnyPopup());
  EXPECT_EQ(Controller().GetPopupByKey("Setting"), nullptr);
}

TEST_F(PopupControllerTest, ClosingAPopupThatIsNotOpenChangesNothing) {
  Build({{"Setting", false}, {"Stage", false}});
  Controller().OpenPopup("Setting");
  // One key belongs to a registered popup that is closed, the other to no popup. Neither may reach
  // Close, or the counter of Stage would rise.
  for (const char* key : {"Stage", "Unknown"}) Controller().ClosePopup(key);
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"Setting"}));
  EXPECT_EQ(modal[1]->closes, 0);
  EXPECT_TRUE(modal[0]->GetGameObject().ActiveSelf());
}

TEST_F(PopupControllerTest, LaterPopupsDrawAboveEarlierOnes) {
  Build({{"A", false}, {"B", false}, {"C", false}});
  // Opened in an order that differs from the build order.
  for (const char* key : {"C", "A", "B"}) Controller().OpenPopup(key);
  // The modal vector follows the build order, A 0, B 1, C 2, while the sibling index follows the
  // opening order. C was opened first, so modal[2] has index 0.
  EXPECT_EQ(modal[2]->GetTransform().SiblingIndex(), 0);
  EXPECT_EQ(modal[0]->GetTransform().SiblingIndex(), 1);
  EXPECT_EQ(modal[1]->GetTransform().SiblingIndex(), 2);
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"C", "A", "B"}));
}

// One of the popups A, B and C to close, and the keys that must stay open, front last.
struct CloseOneCase {
  const char* closed;
  std::vector<std::string> remaining;
};

// Adds a gtest parameter to the controller fixture. GetParam in its tests is gtest's and has
// nothing to do with the param of a popup.
class PopupCloseOneTest : public PopupControllerTest, public ::testing::WithParamInterface<CloseOneCase> {};

TEST_P(PopupCloseOneTest, TheRemainingPopupsAreRenumberedInOpeningOrder) {
  Build({{"A", false}, {"B", false}, {"C", false}});
  for (const char* key : {"A", "B", "C"}) Controller().OpenPopup(key);
  Controller().ClosePopup(GetParam().closed);
  // Fatal on purpose: the loop below dereferences GetPopupByKey, which returns nullptr for a key
  // that is not open.
  ASSERT_EQ(OpenKeys(), GetParam().remaining);
  // Indexes must stay without gaps. When B is closed, A keeps 0 and C moves from 2 to 1.
  for (size_t order = 0; order < GetParam().remaining.size(); ++order) {
    EXPECT_EQ(Controller().GetPopupByKey(GetParam().remaining[order])->GetTransform().SiblingIndex(),
              static_cast<int32_t>(order));
  }
  // A popup opened next goes on top of the rest.
  Controller().OpenPopup(GetParam().closed);
  EXPECT_EQ(Controller().GetPopupByKey(GetParam().closed)->GetTransform().SiblingIndex(), 2);
}

// Gives each case a readable name, such as CloseB. gtest wants these names unique within a suite
// and made of letters, digits or underscores.
std::string ClosedName(const ::testing::TestParamInfo<CloseOneCase>& info) {
  return std::string("Close") + info.param.closed;
}

INSTANTIATE_TEST_SUITE_P(Middle, PopupCloseOneTest, ::testing::Values(CloseOneCase{"B", {"A", "C"}}), ClosedName);
// Closing A moves both remaining popups down by one, while closing C moves neither.
INSTANTIATE_TEST_SUITE_P(Ends, PopupCloseOneTest,
                         ::testing::Values(CloseOneCase{"A", {"B", "C"}}, CloseOneCase{"C", {"A", "B"}}), ClosedName);

TEST_F(PopupControllerTest, CloseFrontPopupWithNothingOpenDoesNothing) {
  Build({{"Setting", true}});
  Controller().CloseFrontPopup();
  EXPECT_FALSE(Controller().IsOpenAnyPopup());
  EXPECT_EQ(modal[0]->closeActions, 0);
}

TEST_F(PopupControllerTest, FrontPopupWithoutCloseButtonIsHiddenAtOnce) {
  Build({{"A", false}, {"B", false}});
  Controller().OpenPopup("A");
  // B has no close button and so no close action to run. It gets a param to show that the direct
  // way out clears it too.
  Controller().OpenPopup("B", std::make_shared<PopupToastaParam>("x", 1.0f));
  Controller().CloseFrontPopup();
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"A"}));
  EXPECT_FALSE(modal[1]->GetGameObject().ActiveSelf());
  EXPECT_EQ(modal[1]->GetParam(), nullptr);
  EXPECT_EQ(modal[0]->GetTransform().SiblingIndex(), 0);
}

TEST_F(PopupControllerTest, FrontPopupWithCloseButtonRunsItsCloseActionAndStaysOpenUntilItEnds) {
  Build({{"A", false}, {"Setting", true}});
  Controller().OpenPopup("A");
  Controller().OpenPopup("Setting");
  Controller().CloseFrontPopup();
  EXPECT_EQ(modal[1]->closeActions, 1);
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"A", "Setting"}));
  // The closing animation lasts 0.3 s, so the popup is still open after 0.2 s and gone after 0.4
  // s.
  world.StepSeconds(0.2f);
  EXPECT_TRUE(Controller().IsOpenedPopup("Setting"));
  world.StepSeconds(0.2f);
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"A"}));
  EXPECT_FALSE(modal[1]->GetGameObject().ActiveSelf());
}

TEST_F(PopupControllerTest, ACloseActionThatClosesAtOnceLeavesThePopupBehindOpen) {
  Build({{"A", false}, {"Setting", true}});
  Controller().OpenPopup("A");
  Controller().OpenPopup("Setting");
  // With zero seconds the close action calls ClosePopup while CloseFrontPopup is still running.
  // When the action returns, A is the front popup, and it must not be closed in its turn.
  modal[1]->closeSeconds = 0.0f;
  Controller().CloseFrontPopup();
  EXPECT_EQ(modal[1]->closeActions, 1);
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(modal[0]->GetGameObject().ActiveSelf());
}

TEST_F(PopupControllerTest, APopupDestroyedWhileOpenNoLongerCountsAsOpen) {
  Build({{"A", false}, {"B", false}});
  Controller().OpenPopup("A");
  Controller().OpenPopup("B");
  // Destroyed behind the controller's back, without ClosePopup. After the next frame the open list
  // must skip B, and CloseFrontPopup must act on A instead.
  world.App().Destroy(modal[1]->GetGameObject());
  world.Step();
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"A"}));
  Controller().CloseFrontPopup();
  EXPECT_FALSE(Controller().IsOpenAnyPopup());
}

// Touches, through the engine's pointer events.

TEST_F(PopupControllerTest, TouchingTheDimmedBackgroundRunsTheCloseActionOfTheFrontPopup) {
  Build({{"Setting", true}});
  Controller().OpenPopup("Setting");
  world.Step();
  Tap(PixelAt({0.0f, 0.0f}));  // On the panel: nothing.
  EXPECT_EQ(modal[0]->closeActions, 0);
  // BackgroundPixel is (270, 80). The panel is 600 reference pixels high, 300 on this screen, and
  // covers y from 330 to 630, so the tap lands well below it.
  Tap(BackgroundPixel());
  EXPECT_EQ(modal[0]->closeActions, 1);
  EXPECT_TRUE(Controller().IsOpenedPopup("Setting"));
  world.StepSeconds(0.4f);
  EXPECT_FALSE(Controller().IsOpenedPopup("Setting"));
}

TEST_F(PopupControllerTest, TheCloseButtonClosesItsPopupOnly) {
  Build({{"A", false}, {"Setting", true}});
  Controller().OpenPopup("A");
  Controller().OpenPopup("Setting");
  world.Step();
  const Engine::Vector2 corner{PanelSize.x * 0.5f, PanelSize.y * 0.5f};
  // The corner is (350, 300) from the centre in reference pixels. Going 30 inwards gives (320,
  // 270), which is screen pixel (430, 615), on the close button.
  Tap(PixelAt(corner - Engine::Vector2(30.0f, 30.0f)));
  EXPECT_EQ(modal[1]->closeActions, 1);
  world.StepSeconds(0.4f);
  EXPECT_EQ(OpenKeys(), (std::vector<std::string>{"A"}));
}

TEST_F(PopupControllerTest, TouchingTheBackgroundBehindAToastHidesTheToastAtOnce) {
  Build();
  // The stage's own background surface, under the popup canvas.
  Engine::RectTransform& stageUi = Engine::RectTransform::Create(world.ActiveScene(), "StageCanvas");
  stageUi.GetGameObject().AddComponent<Engine::Canvas>();
  // This surface belongs to another canvas than the popups. A touch on it must still close the
  // front popup, and the toast, having no close button, goes without an animation.
  PopupStyle::AddDimBackground(PopupStyle::AddStretched(world.ActiveScene(), "Background", stageUi.GetTransform()));
  Controller().OpenPopup("Toast", std::make_shared<PopupToastaParam>("Not enough money", 2.0f));
  world.Step();
  // The point maps to screen pixel (270, 770).
  Tap(PixelAt({0.0f, 580.0f}));  // Right on the toast, which lets touches through.
  EXPECT_FALSE(Controller().IsOpenedPopup("Toast"));
  EXPECT_FALSE(layer.toast->GetGameObject().ActiveSelf());
}

}  // namespace
