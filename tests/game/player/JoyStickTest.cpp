/*
 * Steers the on-screen joystick with touches and held keys, and checks its direction, strength,
 * knob and visibility. Touches take effect as soon as the helper delivers them, while keys are
 * read during a world step, so key tests must step before checking. Popups and the joystick's own
 * switch can refuse both kinds of input, and a finger wins over keys. The closing tests cover the
 * listener lists that carry the touches, the route from the screen through the built panel, and a
 * background that closes popups.
 */
#include "game/player/JoyStick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/UiEventSystem.h"
#include "game/player/BackGroundTouch.h"
#include "game/player/InputManager.h"
#include "game/player/JoystickUiBuilder.h"
#include "tests/game/player/PlayerFixture.h"

namespace Tavrin::Testing {
namespace {

using Engine::KeyCode;
using Engine::Vector3;

// Directions come from normalising, so each axis is compared with a small tolerance and not for
// exact equality.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class JoyStickTest : public ::testing::Test {
 protected:
  JoyStick& Stick() { return *steering.joyStick; }
  Vector3 Knob() const { return steering.knob->GetTransform().Position(); }
  // Only sets the key's state; the joystick reacts to it at the next world step.
  void Hold(KeyCode key, bool down) { world.App().GetInput().SetKey(key, down); }

  ScopedConfig config;
  Engine::Testing::TestWorld world;
  SteeringWorld steering{world};
};

TEST_F(JoyStickTest, StartsSubscribedAndHidden) {
  EXPECT_TRUE(Stick().IsSetEvent());
  EXPECT_FALSE(Stick().IsOn());
  // Exactly one listener per event: a second subscription would make each touch count twice.
  EXPECT_EQ(steering.input->ListenerCount(EventType::PointerDown), 1);
  EXPECT_EQ(steering.input->ListenerCount(EventType::PointerUp), 1);
  EXPECT_EQ(steering.input->ListenerCount(EventType::Drag), 1);
}

// dx and dy are measured from the point of first touch, and knobOffset from the pad's centre,
// which that touch sets.
struct DragCase {
  const char* name;
  float dx;
  float dy;
  Vector3 direction;
  float axis;
  Vector3 knobOffset;
  friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class JoyStickDragTest : public JoyStickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoyStickDragTest, DirectionStrengthAndKnobFollowTheFinger) {
  const DragCase& c = GetParam();
  steering.Down(200.0f, 300.0f);
  ASSERT_TRUE(Stick().IsOn());
  ExpectNear(Stick().GetTransform().Position(), {200.0f, 300.0f, 0.0f});
  steering.Drag(200.0f + c.dx, 300.0f + c.dy);
  ExpectNear(Stick().Directon(), c.direction);
  EXPECT_NEAR(Stick().Axis(), c.axis, 1e-5f);
  ExpectNear(Knob(), Vector3{200.0f, 300.0f, 0.0f} + c.knobOffset);
}

// Strength is the drag length over the pad's reach of 70, capped at 1. A drag of (-30, 40) is 50
// long, giving the direction (-0.6, 0.8) and a strength of 50/70. At 140 the knob stops at 70. A
// drag of no length gives a zero direction, so nothing is divided by zero.
INSTANTIATE_TEST_SUITE_P(
    Distances, JoyStickDragTest,
    ::testing::Values(DragCase{"HalfwayRight", 35.0f, 0.0f, {1, 0, 0}, 0.5f, {35, 0, 0}},
                      DragCase{"PastTheEdgeIsCapped", 140.0f, 0.0f, {1, 0, 0}, 1.0f, {70, 0, 0}},
                      DragCase{"Diagonal", -30.0f, 40.0f, {-0.6f, 0.8f, 0}, 50.0f / 70.0f, {-30, 40, 0}},
                      DragCase{"BackOnTheCentre", 0.0f, 0.0f, {0, 0, 0}, 0.0f, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(JoyStickTest, LiftingTheFingerResetsAndHides) {
  steering.Down(200.0f, 300.0f);
  steering.Drag(260.0f, 300.0f);
  steering.Up(260.0f, 300.0f);
  EXPECT_FALSE(Stick().IsOn());
  EXPECT_EQ(Stick().Axis(), 0.0f);
  EXPECT_EQ(Stick().Directon(), Vector3::Zero());
  EXPECT_EQ(Stick().GetTransform().Position(), Vector3::Zero());
  EXPECT_EQ(Knob(), Vector3::Zero());
}

TEST_F(JoyStickTest, AnUpgradePopupRefusesTouchesButTheTutorialTextDoesNot) {
  PopupController& popups = MakePopups(world);
  popups.OpenPopup(Const::Popup::TutoText);
  steering.Down(200.0f, 300.0f);
  EXPECT_TRUE(Stick().IsOn());
  steering.Drag(235.0f, 300.0f);

  popups.ClosePopup(Const::Popup::TutoText);
  popups.OpenPopup(Const::Popup::UpgradePlayer);
  // A drag of 140 would raise the strength to 1, so the 0.5 left from the earlier 35 shows that
  // the drag was dropped without resetting the stick.
  steering.Drag(340.0f, 300.0f);  // Ignored while the popup is open.
  EXPECT_TRUE(Stick().IsOn());
  EXPECT_FLOAT_EQ(Stick().Axis(), 0.5f);

  // Lifting the finger still works under the popup; otherwise the stick would remain on and the
  // refused touch below could not be seen.
  steering.Up(340.0f, 300.0f);
  steering.Down(200.0f, 300.0f);
  EXPECT_FALSE(Stick().IsOn());

  // UpgradePlayer is still open here, so the tutorial text lifts the refusal for the others too.
  popups.OpenPopup(Const::Popup::TutoText);  // With the tutorial text among the open ones, touches work.
  steering.Down(200.0f, 300.0f);
  EXPECT_TRUE(Stick().IsOn());
}

TEST_F(JoyStickTest, SwitchedOffItRefusesTouchesAndResetsOnADrag) {
  steering.Down(200.0f, 300.0f);
  steering.Drag(235.0f, 300.0f);
  Stick().SetCanUse(false);
  // Unlike a drag under a popup, which leaves the stick as it was, a drag while switched off hides
  // and resets it.
  steering.Drag(240.0f, 300.0f);
  EXPECT_FALSE(Stick().IsOn());
  EXPECT_EQ(Stick().Axis(), 0.0f);
  EXPECT_EQ(Stick().Directon(), Vector3::Zero());

  steering.Down(200.0f, 300.0f);
  EXPECT_FALSE(Stick().IsOn());
  Stick().SetCanUse(true);
  steering.Down(200.0f, 300.0f);
  EXPECT_TRUE(Stick().IsOn());
}

struct KeyCase {
  const char* name;
  std::vector<KeyCode> keys;
  Vector3 direction;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class JoyStickKeyTest : public JoyStickTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(JoyStickKeyTest, HeldKeysSteerAtFullStrength) {
  const KeyCase& c = GetParam();
  for (KeyCode key : c.keys) Hold(key, true);
  world.Step();
  ASSERT_TRUE(Stick().IsOn());
  EXPECT_TRUE(Stick().IsKeySteering());
  ExpectNear(Stick().Directon(), c.direction);
  EXPECT_FLOAT_EQ(Stick().Axis(), 1.0f);
  // Held keys push the knob to the full reach of the pad, so its offset is the direction times
  // padMaxPos.
  ExpectNear(Knob() - Stick().GetTransform().Position(), c.direction * Stick().padMaxPos);

  for (KeyCode key : c.keys) Hold(key, false);
  world.Step();
  EXPECT_FALSE(Stick().IsOn());
  EXPECT_EQ(Stick().Axis(), 0.0f);
}

// Two keys at right angles sum to a vector of length sqrt(2); normalised, each part is sqrt(0.5),
// about 0.707, so diagonals are no faster than straight lines.
const float Half = std::sqrt(0.5f);
// Opposite keys give a zero direction, yet the stick is on at strength 1, so strength alone does
// not mean movement.
INSTANTIATE_TEST_SUITE_P(
    Keys, JoyStickKeyTest,
    ::testing::Values(KeyCase{"W", {KeyCode::W}, {0, 1, 0}}, KeyCase{"LeftArrow", {KeyCode::LeftArrow}, {-1, 0, 0}},
                      KeyCase{"SAndD", {KeyCode::S, KeyCode::D}, {Half, -Half, 0}},
                      KeyCase{"UpAndRightArrows", {KeyCode::UpArrow, KeyCode::RightArrow}, {Half, Half, 0}},
                      KeyCase{"OppositeKeysCancel", {KeyCode::A, KeyCode::D}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(JoyStickTest, KeysChangeDirectionWhileHeld) {
  Hold(KeyCode::W, true);
  world.Step();
  // Both changes fall between two steps, so the stick sees one key replaced by another and never a
  // moment with none held.
  Hold(KeyCode::W, false);
  Hold(KeyCode::D, true);
  world.Step();
  EXPECT_TRUE(Stick().IsOn());
  ExpectNear(Stick().Directon(), {1, 0, 0});
}

TEST_F(JoyStickTest, KeysAreRefusedLikeAFinger) {
  PopupController& popups = MakePopups(world);
  popups.OpenPopup(Const::Popup::UpgradePlayer);
  Hold(KeyCode::W, true);
  world.Step();
  EXPECT_FALSE(Stick().IsOn());

  popups.ClosePopup(Const::Popup::UpgradePlayer);
  // W is still held from before, so steering starts at the first step after the popup closes, with
  // no new key press.
  world.Step();
  ASSERT_TRUE(Stick().IsOn());
  Stick().SetCanUse(false);
  world.Step();
  EXPECT_FALSE(Stick().IsOn());
  EXPECT_EQ(Stick().Directon(), Vector3::Zero());
}

TEST_F(JoyStickTest, AFingerTakesPrecedenceOverKeys) {
  steering.Down(200.0f, 300.0f);
  steering.Drag(235.0f, 300.0f);
  Hold(KeyCode::W, true);
  world.Step();
  // W alone would steer to (0, 1); the finger's direction and half strength must survive the step
  // untouched.
  EXPECT_FALSE(Stick().IsKeySteering());
  ExpectNear(Stick().Directon(), {1, 0, 0});
  EXPECT_FLOAT_EQ(Stick().Axis(), 0.5f);

  steering.Up(235.0f, 300.0f);
  world.Step();  // The keys take over once the finger is lifted.
  EXPECT_TRUE(Stick().IsOn());
  ExpectNear(Stick().Directon(), {0, 1, 0});
}

TEST(InputManagerTest, ListsPlayInRegistrationOrderAndForgetRemovedListeners) {
  Engine::Testing::TestWorld world;
  auto& input = world.Create("InputManager").AddComponent<InputManager>();
  std::vector<std::string> heard;
  const int32_t first =
      input.AddEvent(EventType::Drag, [&](const Engine::PointerEventData&) { heard.push_back("first"); });
  // Changes the list while it is being played: it removes a listener that has already run and adds
  // one that must wait for the next round.
  input.AddEvent(EventType::Drag, [&](const Engine::PointerEventData&) {
    heard.push_back("second");
    input.SubEvent(EventType::Drag, first);
    input.AddEvent(EventType::Drag, [&](const Engine::PointerEventData&) { heard.push_back("late"); });
  });
  input.AddEvent(EventType::PointerUp, [&](const Engine::PointerEventData&) { heard.push_back("up"); });
  // An event type of 7 is refused with 0 in place of a listener id, and playing it further down
  // does nothing.
  EXPECT_EQ(input.AddEvent(static_cast<EventType>(7), [](const Engine::PointerEventData&) {}), 0);

  input.PlayEvent(EventType::Drag, PointerAt(0, 0));
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  heard.clear();
  input.ClearEvent(EventType::PointerDown);
  input.PlayEvent(EventType::PointerDown, PointerAt(0, 0));
  input.PlayEvent(static_cast<EventType>(7), PointerAt(0, 0));
  input.PlayEvent(EventType::Drag, PointerAt(0, 0));
  // The second listener ran again, so it also removed an id that was already gone, which does no
  // harm, and added another late listener, which again was not heard in the same round.
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "late"}));
  input.ClearEvent(EventType::Drag);
  EXPECT_EQ(input.ListenerCount(EventType::Drag), 0);
  EXPECT_EQ(input.ListenerCount(EventType::PointerUp), 1);
}

TEST(JoystickUiTest, TouchesOnTheScreenReachTheJoystickThroughThePanel) {
  ScopedConfig config;
  Engine::Testing::TestWorld world;
  world.App().GetScreen().SetSize(540, 960);
  // Made before the joystick UI, so the input manager is there for the joystick to subscribe to.
  world.Create("InputManager").AddComponent<InputManager>();
  JoystickUi ui = BuildJoystickUi(world.ActiveScene());
  world.Step();
  ASSERT_FALSE(ui.joyStick.IsOn());

  auto& events = world.ActiveScene().Service<Engine::UiEventSystem>();
  // The same pointer id must run through down, move and up, as it ties them to one finger. The
  // move of 35 is half the pad's reach of 70, hence the strength of 0.5.
  events.PointerDown(1, {100.0f, 150.0f});
  events.PointerMove(1, {135.0f, 150.0f});
  world.Step();
  EXPECT_TRUE(ui.joyStick.IsOn());
  ExpectNear(ui.joyStick.GetTransform().Position(), {100.0f, 150.0f, 0.0f});
  EXPECT_FLOAT_EQ(ui.joyStick.Axis(), 0.5f);
  events.PointerUp(1, {135.0f, 150.0f});
  world.Step();
  EXPECT_FALSE(ui.joyStick.IsOn());
}

TEST(BackGroundTouchTest, ATouchClosesTheFrontPopup) {
  ScopedConfig config;
  Engine::Testing::TestWorld world;
  PopupController& popups = MakePopups(world);
  auto& background = world.Create("Background").AddComponent<BackGroundTouch>();
  popups.OpenPopup(Const::Popup::TutoText);
  // Opened last, so it is the one in front and the only one this touch closes.
  popups.OpenPopup(Const::Popup::UpgradePlayer);
  background.OnPointerDown(PointerAt(10, 10));
  EXPECT_FALSE(popups.IsOpenedPopup(Const::Popup::UpgradePlayer));
  EXPECT_TRUE(popups.IsOpenedPopup(Const::Popup::TutoText));
  // The release must not close a second popup, or a single tap would dismiss two.
  background.OnPointerUp(PointerAt(10, 10));
  EXPECT_TRUE(popups.IsOpenedPopup(Const::Popup::TutoText));
}

}  // namespace
}  // namespace Tavrin::Testing
