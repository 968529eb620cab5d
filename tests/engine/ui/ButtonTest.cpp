/*
 * Checks how a button's click listeners are added, removed and run, and when the button lets a
 * press through. Setup places a 200 by 200 button in the middle of the canvas and a full-screen
 * panel that logs the presses it receives. An empty log after a click therefore means that the
 * press did not reach the panel, while the listeners' own text or counter shows what the button
 * ran.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ui/UiTestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas& canvas = ui.AddCanvas("Canvas");
    ui.AddFullScreenPanel();
    button = &ui.AddBox("Button", canvas, {0, 0}, {200, 200}).GetGameObject().AddComponent<Button>();
    ui.world.Step();
  }
  void Click() { ui.Tap(PixelAt({0, 0})); }

  UiTestWorld ui;
  Button* button = nullptr;
};

TEST_F(ButtonTest, RemoveAllThenAddLeavesOnlyTheNewListener) {
  std::string ran;
  button->OnClick().AddListener([&] { ran += "old "; });
  button->OnClick().AddListener([&] { ran += "sound "; });
  Click();
  ASSERT_EQ(ran, "old sound ");

  ran.clear();
  button->OnClick().RemoveAllListeners();
  button->OnClick().AddListener([&] { ran += "sound "; });
  button->OnClick().AddListener([&] { ran += "new "; });
  Click();
  EXPECT_EQ(ran, "sound new ");
  EXPECT_EQ(ui.log.Joined(), "");  // The button took both presses.
}

TEST_F(ButtonTest, RebindingDuringAClickAppliesFromTheNextClick) {
  std::string ran;
  button->OnClick().AddListener([&] {
    ran += "first ";
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([&] { ran += "second "; });
  });
  // Added behind the rebinding listener, so it is removed while the click is still being handled,
  // yet it runs once more in that click.
  button->OnClick().AddListener([&] { ran += "alsoFirst "; });
  Click();
  EXPECT_EQ(ran, "first alsoFirst ");
  Click();
  // The text is not cleared between clicks, so the second click added just "second ": the old
  // listeners are gone and the new one ran once.
  EXPECT_EQ(ran, "first alsoFirst second ");
}

TEST_F(ButtonTest, RemoveListenerRemovesOnlyThatOne) {
  std::string ran;
  const int32_t first = button->OnClick().AddListener([&] { ran += "a"; });
  button->OnClick().AddListener([&] { ran += "b"; });
  button->OnClick().RemoveListener(first);
  // An id that belongs to no listener must leave the list as it is.
  button->OnClick().RemoveListener(12345);
  button->OnClick().Invoke();
  EXPECT_EQ(ran, "b");
}

TEST_F(ButtonTest, ANonInteractableOrHiddenButtonRunsNothing) {
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  button->SetInteractable(false);
  Click();
  EXPECT_EQ(clicks, 0);
  // A button that is not interactable still takes the press, whereas an inactive one lets it fall
  // through to the panel.
  EXPECT_EQ(ui.log.Joined(), "");  // Still not the panel's.

  button->SetInteractable(true);
  button->GetGameObject().SetActive(false);
  Click();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.log.Joined(), "panel.down panel.up");

  button->GetGameObject().SetActive(true);
  Click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
