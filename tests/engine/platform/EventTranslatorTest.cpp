/*
 * Builds SDL events by hand and checks the platform events that EventTranslator makes of them. No
 * window is opened: the fixture tells the translator its window and drawable sizes, and each event
 * goes in through Feed, which returns just what that event produced. The translator remembers the
 * held pointer and whether the window is away between calls, so the order of the Feed calls within
 * a test matters. The helpers above the fixture fill in the fields the tests depend on and leave
 * the rest zero.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/EventTranslator.h"

using namespace Engine;
using namespace Engine::Platform;

namespace {

// The position is in window points counted from the top left, as SDL reports it. The which field
// names the mouse: SDL_TOUCH_MOUSEID there marks an event that SDL made up from a touch.
SDL_Event MouseButton(bool down, int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT, uint32_t which = 0) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int32_t x, int32_t y, uint32_t which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in points
// like the mouse.
SDL_Event Finger(uint32_t type, int64_t finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event WindowEvent(uint8_t what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event Key(bool down, SDL_Scancode scancode, uint8_t repeat = 0) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat;
  return event;
}

// GoogleTest builds a new fixture for each test, so a press or pause left open in one test can't
// leak into the next. The sizes are set in the constructor, before any event is translated.
class EventTranslatorTest : public ::testing::Test {
 protected:
  EventTranslatorTest() { translator.SetSizes(540, 960, 1080, 1920); }  // A high-DPI window: 2 pixels a point.

  std::vector<PlatformEvent> Feed(const SDL_Event& event) {
    std::vector<PlatformEvent> out;
    translator.Translate(event, out);
    return out;
  }

  EventTranslator translator;
};

TEST_F(EventTranslatorTest, MouseIsThePointerInDrawablePixelsFromTheBottom) {
  auto down = Feed(MouseButton(true, 100, 900));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, PlatformEventKind::PointerDown);
  // Points are doubled to pixels and y is flipped against the drawable height: x = 100 * 2 = 200,
  // y = 1920 - 900 * 2 = 120.
  EXPECT_EQ(down[0].position, Vector2(200, 120));
  auto drag = Feed(MouseMotion(110, 850));
  ASSERT_EQ(drag.size(), 1u);
  EXPECT_EQ(drag[0].kind, PlatformEventKind::PointerMove);
  EXPECT_TRUE(drag[0].held);
  EXPECT_EQ(drag[0].position, Vector2(220, 220));
  auto up = Feed(MouseButton(false, 120, 800));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, PlatformEventKind::PointerUp);
  EXPECT_EQ(up[0].position, Vector2(240, 320));
  auto hover = Feed(MouseMotion(0, 0));
  ASSERT_EQ(hover.size(), 1u);
  EXPECT_FALSE(hover[0].held);
  // The window's top left corner maps to the full drawable height, 1920, not to 1919.
  EXPECT_EQ(hover[0].position, Vector2(0, 1920));

  EXPECT_TRUE(Feed(MouseButton(true, 10, 10, SDL_BUTTON_RIGHT)).empty());
}

TEST_F(EventTranslatorTest, FirstFingerSteersAndOthersAreIgnored) {
  auto down = Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, PlatformEventKind::PointerDown);
  // Fractions scale by the drawable size directly: x = 0.25 * 1080 = 270, y = (1 - 0.75) * 1920 =
  // 480.
  EXPECT_EQ(down[0].position, Vector2(270, 480));
  const int32_t id = down[0].pointerId;
  EXPECT_GT(id, 0);

  // While finger 7 is down, a second finger yields nothing at all, not even a move, so there is a
  // single pointer at a time.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)).empty());
  EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f)).empty());
  EXPECT_TRUE(Feed(MouseButton(true, 5, 5)).empty());  // The mouse waits too.
  EXPECT_TRUE(Feed(MouseMotion(5, 5, SDL_TOUCH_MOUSEID)).empty());  // Made up from the touch.

  auto move = Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].pointerId, id);
  EXPECT_EQ(move[0].position, Vector2(540, 960));
  // Lifting the ignored finger must not end the press of finger 7, which is still down here.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)).empty());
  auto up = Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, PlatformEventKind::PointerUp);
  // The lift frees the pointer, which is why finger 8, ignored until now, can start a press below.
  EXPECT_FALSE(translator.PointerHeld());

  auto next = Feed(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));  // A new press gets a new id.
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NE(next[0].pointerId, id);
}

TEST_F(EventTranslatorTest, PausesOnceWhileAwayAndLiftsAHeldPointer) {
  Feed(MouseButton(true, 100, 100));
  auto lost = Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // The order counts: the held pointer is lifted before the pause, so the press is already closed
  // when the pause arrives.
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[0].kind, PlatformEventKind::PointerUp);
  EXPECT_EQ(lost[1].kind, PlatformEventKind::Pause);
  // Losing focus already paused the game, so minimising adds no second Pause.
  EXPECT_TRUE(Feed(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)).empty());
  EXPECT_TRUE(Feed(WindowEvent(SDL_WINDOWEVENT_RESTORED)).empty());  // Still unfocused.
  EXPECT_TRUE(Feed(MouseButton(false, 100, 100)).empty());  // Its press already ended.
  auto back = Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].kind, PlatformEventKind::Resume);
  // A repeated focus gain finds the game already resumed and must not send Resume twice.
  EXPECT_TRUE(Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).empty());

  // The window has focus and no pointer is held now, so minimising gives a Pause alone, without
  // the PointerUp seen above.
  auto minimised = Feed(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  ASSERT_EQ(minimised.size(), 1u);
  EXPECT_EQ(minimised[0].kind, PlatformEventKind::Pause);
  EXPECT_TRUE(translator.Minimised());
}

TEST_F(EventTranslatorTest, KeysWindowCloseAndFullscreen) {
  struct Case {
    SDL_Event event;
    std::vector<PlatformEventKind> kinds;
    KeyCode key;
  };
  // An empty kinds list means the event is swallowed; its key column is then never compared. F11
  // is taken by the window: pressing it asks for a fullscreen toggle instead of a KeyDown, and
  // releasing it gives nothing.
  const Case cases[] = {
      {Key(true, SDL_SCANCODE_W), {PlatformEventKind::KeyDown}, KeyCode::W},
      {Key(true, SDL_SCANCODE_W, 1), {}, KeyCode::None},  // Auto-repeat.
      {Key(false, SDL_SCANCODE_W), {PlatformEventKind::KeyUp}, KeyCode::W},
      {Key(true, SDL_SCANCODE_LEFT), {PlatformEventKind::KeyDown}, KeyCode::LeftArrow},
      {Key(true, SDL_SCANCODE_0), {PlatformEventKind::KeyDown}, KeyCode::Alpha0},
      {Key(true, SDL_SCANCODE_9), {PlatformEventKind::KeyDown}, KeyCode::Alpha9},
      {Key(true, SDL_SCANCODE_F12), {PlatformEventKind::KeyDown}, KeyCode::F12},
      {Key(true, SDL_SCANCODE_PRINTSCREEN), {}, KeyCode::None},
      {Key(true, SDL_SCANCODE_F11), {PlatformEventKind::ToggleFullscreen}, KeyCode::None},
      {Key(false, SDL_SCANCODE_F11), {}, KeyCode::None},
      {WindowEvent(SDL_WINDOWEVENT_CLOSE), {PlatformEventKind::Quit}, KeyCode::None},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto out = Feed(cases[i].event);
    // Stops the test on a size mismatch, since the loop below indexes the expected kinds by the
    // output's position.
    ASSERT_EQ(out.size(), cases[i].kinds.size()) << "case " << i;
    for (size_t k = 0; k < out.size(); ++k) {
      EXPECT_EQ(out[k].kind, cases[i].kinds[k]) << "case " << i;
      EXPECT_EQ(out[k].key, cases[i].key) << "case " << i;
    }
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(Feed(quit).size(), 1u);
}

}  // namespace
