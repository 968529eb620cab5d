/*
 * Feeds pointer events to the event system and checks which element hears them and in what order.
 * PointerDown, PointerMove and PointerUp queue an event, and the next world step delivers it. The
 * recorders write their name and the event to a shared log, so its text shows the target, the
 * order and anything that was missed. A press goes to the topmost graphic under it and up to the
 * nearest handler, or to the full-screen handler if no graphic is hit. That choice holds until the
 * release.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/UiEventCamera.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

/// A canvas with a full-screen input panel registered and one button in the middle.
class UiEventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &ui.AddCanvas("Canvas");
    panel = &ui.AddFullScreenPanel();
    button = &ui.AddBox("Button", *canvas, {0, 0}, {200, 200});
    recorder = &button->GetGameObject().AddComponent<PointerRecorder>(ui.log, "button");
    ui.world.Step();
  }

  UiTestWorld ui;
  Canvas* canvas = nullptr;
  PanelRecorder* panel = nullptr;
  RectTransform* button = nullptr;
  PointerRecorder* recorder = nullptr;
};

TEST_F(UiEventSystemTest, PressesNothingTakesGoToTheFullScreenHandler) {
  UiEventSystem& events = ui.Events();
  // The button reaches 100 units from the centre, so a press at y 400 misses it.
  events.PointerDown(0, PixelAt({0, 400}));
  events.PointerMove(0, PixelAt({0, 0}));  // Over the button now: the press still belongs to the panel.
  events.PointerUp(0, PixelAt({0, 0}));
  ui.world.Step();

  EXPECT_EQ(ui.log.Joined(), "panel.down panel.drag panel.up");
}

TEST_F(UiEventSystemTest, AButtonTakesItsPressAwayFromTheFullScreenHandler) {
  ui.Tap(PixelAt({50, -50}));
  EXPECT_EQ(ui.log.Joined(), "button.down button.up button.click");
}

TEST_F(UiEventSystemTest, AGraphicWithoutHandlersStillKeepsThePressFromTheFullScreenHandler) {
  // The box covers y 400 to 800 and has an image but no recorder. The tap at 600 is swallowed by
  // it, and the one at -600 finds bare canvas, so the panel logs a single tap.
  ui.AddBox("PopupBackground", *canvas, {0, 600}, {1080, 400});
  ui.world.Step();

  ui.Tap(PixelAt({0, 600}));
  ui.Tap(PixelAt({0, -600}));
  EXPECT_EQ(ui.log.Joined(), "panel.down panel.up");
}

TEST_F(UiEventSystemTest, WithoutAFullScreenHandlerUntakenPressesAreDropped) {
  ui.Events().SetFullScreenHandler(nullptr);
  ui.Tap(PixelAt({0, 600}));
  ui.Tap(PixelAt({0, 0}));
  EXPECT_EQ(ui.log.Joined(), "button.down button.up button.click");
}

TEST_F(UiEventSystemTest, DraggingOffThePressedElementExitsAndGivesNoClick) {
  UiEventSystem& events = ui.Events();
  events.PointerDown(0, PixelAt({0, 0}));
  events.PointerMove(0, PixelAt({20, 0}));
  // Moves queued within one frame are joined, so a step between them is needed to get separate
  // drags.
  ui.world.Step();
  // x 300 lies outside the button, which ends at 100. The drag is reported first, then the exit,
  // and the exit is not repeated by the move to 350.
  events.PointerMove(0, PixelAt({300, 0}));
  ui.world.Step();
  events.PointerMove(0, PixelAt({350, 0}));
  events.PointerUp(0, PixelAt({350, 0}));
  ui.world.Step();

  EXPECT_EQ(ui.log.Joined(), "button.down button.drag button.drag button.exit button.drag button.up");
  // The press position stays where the finger went down, however far it moves afterwards.
  EXPECT_EQ(recorder->last.pressPosition, PixelAt({0, 0}));
}

TEST_F(UiEventSystemTest, ReturningOverThePressedElementBeforeReleaseStillClicks) {
  UiEventSystem& events = ui.Events();
  events.PointerDown(0, PixelAt({0, 0}));
  ui.world.Step();
  events.PointerMove(0, PixelAt({300, 0}));
  ui.world.Step();
  events.PointerMove(0, PixelAt({10, 0}));
  ui.world.Step();
  // What counts for a click is where the finger is released: x 10 is over the button again, so the
  // earlier exit does not matter.
  events.PointerUp(0, PixelAt({10, 0}));
  ui.world.Step();

  EXPECT_EQ(ui.log.Joined(), "button.down button.drag button.exit button.drag button.up button.click");
}

TEST_F(UiEventSystemTest, ReleasingOverAnotherElementClicksNeither) {
  RectTransform& other = ui.AddBox("Other", *canvas, {0, 500}, {200, 200});
  other.GetGameObject().AddComponent<PointerRecorder>(ui.log, "other");
  ui.world.Step();

  ui.Events().PointerDown(0, PixelAt({0, 0}));
  // The release lies over the other box, yet the up event goes to the button that was pressed. No
  // click follows, as the press and the release hit different elements.
  ui.Events().PointerUp(0, PixelAt({0, 500}));
  ui.world.Step();
  EXPECT_EQ(ui.log.Joined(), "button.down button.up");
}

TEST_F(UiEventSystemTest, EventsBubbleToTheNearestHandlerAndReachEveryHandlerOnIt) {
  // Icon has no handler of its own; Button has two; Canvas-level recorder must not hear it.
  RectTransform& icon = ui.AddBox("Icon", *button, {0, 0}, {80, 80});
  button->GetGameObject().AddComponent<PointerRecorder>(ui.log, "feedback");
  canvas->GetGameObject().AddComponent<PointerRecorder>(ui.log, "canvas");
  ui.world.Step();
  // The ray hits the icon, so whatever the button's recorders log below has come up from its
  // child.
  ASSERT_EQ(ui.Events().Raycast(PixelAt({0, 0})), icon.GetComponent<Image>());

  ui.Tap(PixelAt({0, 0}));
  // Both recorders on the button get an event before the next event is sent, in the order they
  // were added. The canvas stays silent, because the search stops at the first object with a
  // handler.
  EXPECT_EQ(ui.log.Joined(), "button.down feedback.down button.up feedback.up button.click feedback.click");
}

TEST_F(UiEventSystemTest, DisabledHandlersAreSkippedForTheNextOneUp) {
  // The button's image still takes the hit. With its handler disabled, the search goes on to the
  // canvas above it.
  recorder->SetEnabled(false);
  canvas->GetGameObject().AddComponent<PointerRecorder>(ui.log, "canvas");
  ui.world.Step();

  ui.Tap(PixelAt({0, 0}));
  EXPECT_EQ(ui.log.Joined(), "canvas.down canvas.up canvas.click");
}

TEST_F(UiEventSystemTest, APressDeliveredNextFrameAlsoUpdatesThePointerPosition) {
  ui.Events().PointerDown(0, {100, 200});
  ui.Events().PointerDown(1, {400, 800});  // A second finger does not move the pointer.
  // The event is merely queued so far, so the input state does not change until the step.
  EXPECT_FALSE(ui.world.App().GetInput().PointerHeld());
  ui.world.Step();

  const Input& input = ui.world.App().GetInput();
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), Vector2(100, 200));
  ui.Events().PointerMove(0, {120, 210});
  // Finger 1 moves in the same frame and must not replace the position given by finger 0.
  ui.Events().PointerMove(1, {300, 300});
  ui.world.Step();
  EXPECT_EQ(input.PointerPosition(), Vector2(120, 210));
  ui.Events().PointerUp(0, {130, 220});
  ui.world.Step();
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), Vector2(130, 220));
}

TEST_F(UiEventSystemTest, EachFingerKeepsItsOwnPress) {
  UiEventSystem& events = ui.Events();
  events.PointerDown(0, PixelAt({0, 600}));  // Joystick finger on the panel.
  events.PointerDown(1, PixelAt({0, 0}));    // Second finger on the button.
  events.PointerMove(0, PixelAt({50, 600}));
  events.PointerUp(1, PixelAt({0, 0}));
  events.PointerUp(0, PixelAt({50, 600}));
  ui.world.Step();

  // Events of both fingers come out in the order they were queued, and the button's click does not
  // end the press held on the panel.
  EXPECT_EQ(ui.log.Joined(), "panel.down button.down panel.drag button.up button.click panel.up");
}

TEST_F(UiEventSystemTest, DragDataCarriesTheMovementSinceTheLastEvent) {
  // (270, 480) is the centre of the 540 by 960 screen and so on the button. The id 3 shows that a
  // finger need not be numbered from 0.
  ui.Events().PointerDown(3, {270, 480});
  ui.Events().PointerMove(3, {275, 480});
  ui.Events().PointerMove(3, {280, 490});  // Joined with the previous move: one drag.
  ui.world.Step();

  EXPECT_EQ(ui.log.Joined(), "button.down button.drag");
  EXPECT_EQ(recorder->last.pointerId, 3);
  EXPECT_EQ(recorder->last.position, Vector2(280, 490));
  // Measured from the press at (270, 480) to (280, 490). The joined move through (275, 480) must
  // not shorten it to (5, 10).
  EXPECT_EQ(recorder->last.delta, Vector2(10, 10));
}

TEST(UiEventSystemConversionTest, TopLeftWindowPositionsBecomeBottomLeftPixels) {
  Screen screen;
  screen.SetSize(540, 960);
  // x is kept and y is taken from the screen height: 0 becomes 960, and 100 becomes 860.
  EXPECT_EQ(UiEventSystem::FromTopLeft({10, 0}, screen), Vector2(10, 960));
  EXPECT_EQ(UiEventSystem::FromTopLeft({10, 960}, screen), Vector2(10, 0));
  EXPECT_EQ(UiEventSystem::FromTopLeft({10, 100}, screen), Vector2(10, 860));
}

/// Looks straight down +Z from z = -10 through the screen point, one metre per 100 pixels from the
/// screen centre.
class StraightCamera : public Component, public UiEventCamera {
 public:
  bool ScreenPointToRay(Vector2 pixels, const Screen& screen, Vector3& origin, Vector3& direction) const override {
    // Pixel (370, 480) on a 540 by 960 screen gives x (370 - 270) / 100 = 1 and y 0.
    origin = {(pixels.x - screen.Width() * 0.5f) / 100.0f, (pixels.y - screen.Height() * 0.5f) / 100.0f, -10.0f};
    direction = Vector3::Forward();
    return true;
  }
};

TEST_F(UiEventSystemTest, WorldSpaceCanvasesLieBehindTheScreenOverlayAndTheFullScreenHandler) {
  StraightCamera& camera = ui.world.Create("Camera").AddComponent<StraightCamera>();
  Canvas& label = ui.AddCanvas("Label");
  label.SetRenderMode(CanvasRenderMode::WorldSpace);
  label.SetEventCamera(&camera);
  label.GetTransform().SetLocalPosition({1.0f, 0.0f, 5.0f});
  label.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});  // One metre per 100 canvas units.
  // 100 units at 0.01 are one metre, so around the canvas at x 1 the badge covers 0.5 to 1.5,
  // which is pixels 320 to 420.
  RectTransform& badge = ui.AddBox("Badge", label, {0, 0}, {100, 100});
  badge.GetGameObject().AddComponent<PointerRecorder>(ui.log, "badge");
  ui.world.Step();

  const Vector2 overBadge{270.0f + 100.0f, 480.0f};
  EXPECT_EQ(ui.Events().Raycast(overBadge), nullptr);  // The full-screen handler is in front.
  ui.Events().SetFullScreenHandler(nullptr);
  EXPECT_EQ(ui.Events().Raycast(overBadge), badge.GetComponent<Image>());
  // Pixel 430 maps to x 1.6, just past the badge's edge at 1.5.
  EXPECT_EQ(ui.Events().Raycast({270.0f + 160.0f, 480.0f}), nullptr);
  EXPECT_EQ(ui.Events().Raycast(PixelAt({0, 0})), button->GetComponent<Image>());  // Overlay first.

  ui.Tap(overBadge);
  EXPECT_EQ(ui.log.Joined(), "badge.down badge.up badge.click");
  label.SetEventCamera(nullptr);
  // Without an event camera there is no ray from the screen into the world, so the badge can no
  // longer be hit.
  EXPECT_EQ(ui.Events().Raycast(overBadge), nullptr);
}

}  // namespace
