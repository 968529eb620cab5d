/*
 * Each call to Translate turns one SDL event into zero or more PlatformEvents, using state carried
 * over from earlier calls: the pressed pointer, its last position and three separate reasons to be
 * paused. Window and app events only change one of those reasons, and UpdatePause then decides
 * whether the combined result is news. Pointer events pass through the coordinate helpers, which
 * use the sizes from the latest SetSizes call, so new sizes must be set before events that depend
 * on them are translated.
 */
#include "engine/platform/EventTranslator.h"

#include <SDL.h>

#include "engine/platform/KeyMapping.h"

namespace Engine::Platform {

namespace {
// Finger ids start at 1, so an active pointer above this value is a finger and -1 is no press at
// all.
constexpr int32_t kMousePointer = 0;
}

// Sizes of zero or less become 1, which keeps the divisions in FromWindowPoints away from zero.
void EventTranslator::SetSizes(int32_t windowW, int32_t windowH, int32_t drawableW, int32_t drawableH) {
  windowWidth = static_cast<float>(windowW > 0 ? windowW : 1);
  windowHeight = static_cast<float>(windowH > 0 ? windowH : 1);
  drawableWidth = static_cast<float>(drawableW > 0 ? drawableW : 1);
  drawableHeight = static_cast<float>(drawableH > 0 ? drawableH : 1);
}

// Scales first, then flips y. With a 540x960 window and a 1080x1920 drawable, the point (100, 200)
// becomes (200, 1920 - 400) = (200, 1520).
Vector2 EventTranslator::FromWindowPoints(float x, float y) const {
  const float scaleX = drawableWidth / windowWidth;
  const float scaleY = drawableHeight / windowHeight;
  return {x * scaleX, drawableHeight - y * scaleY};
}

Vector2 EventTranslator::FromTouch(float x, float y) const { return {x * drawableWidth, (1.0f - y) * drawableHeight}; }

// SDL's own finger id is not used: every accepted press takes the next number. After 1,000,000 the
// count returns to 1, not 0, which belongs to the mouse.
int32_t EventTranslator::FingerPointerId(int64_t) {
  const int32_t id = nextFingerId;
  nextFingerId = nextFingerId >= 1'000'000 ? 1 : nextFingerId + 1;
  return id;
}

void EventTranslator::UpdatePause(std::vector<PlatformEvent>& out) {
  // The reasons can overlap: a window that is minimised and also loses focus pauses once, and
  // resumes only when both flags are clear.
  const bool wanted = minimised || unfocused || background;
  if (wanted == paused) return;
  paused = wanted;
  // No release position is known here, so the last one seen is used. Clearing activePointer also
  // makes the real release, if it comes later, fall through unreported.
  if (paused && activePointer >= 0) {
    out.push_back({PlatformEventKind::PointerUp, activePointer, lastPosition, false, KeyCode::None});
    activePointer = -1;
  }
  out.push_back({paused ? PlatformEventKind::Pause : PlatformEventKind::Resume, 0, {}, false, KeyCode::None});
}

void EventTranslator::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.push_back({PlatformEventKind::Quit, 0, {}, false, KeyCode::None});
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      background = true;
      UpdatePause(out);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      background = false;
      UpdatePause(out);
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.push_back({PlatformEventKind::Quit, 0, {}, false, KeyCode::None});
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          unfocused = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          unfocused = false;
          break;
        default:
          return;
      }
      UpdatePause(out);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
        // F11 never reaches the game as a key, and ignoring repeats keeps a held F11 from toggling
        // over and over.
        if (down && event.key.repeat == 0) out.push_back({PlatformEventKind::ToggleFullscreen, 0, {}, false, KeyCode::None});
        return;
      }
      const KeyCode key = KeyFromScancode(static_cast<int32_t>(event.key.keysym.scancode));
      if (key == KeyCode::None || (down && event.key.repeat != 0)) return;
      out.push_back({down ? PlatformEventKind::KeyDown : PlatformEventKind::KeyUp, 0, {}, false, key});
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      const Vector2 position = FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A finger already holds the press. The matching mouse release is dropped too, because
        // activePointer is not the mouse.
        if (activePointer >= 0) return;
        activePointer = kMousePointer;
        lastPosition = position;
        out.push_back({PlatformEventKind::PointerDown, kMousePointer, position, true, KeyCode::None});
      } else {
        if (activePointer != kMousePointer) return;
        activePointer = -1;
        lastPosition = position;
        out.push_back({PlatformEventKind::PointerUp, kMousePointer, position, false, KeyCode::None});
      }
      return;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      if (activePointer > kMousePointer) return;  // A finger steers.
      const Vector2 position = FromWindowPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      lastPosition = position;
      // Moves without a press are reported as well, with held false.
      out.push_back({PlatformEventKind::PointerMove, kMousePointer, position, activePointer == kMousePointer,
                     KeyCode::None});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vector2 position = FromTouch(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERDOWN) {
        if (activePointer >= 0) return;
        activePointer = FingerPointerId(event.tfinger.fingerId);
        activeFinger = event.tfinger.fingerId;
        lastPosition = position;
        out.push_back({PlatformEventKind::PointerDown, activePointer, position, true, KeyCode::None});
        return;
      }
      // activeFinger keeps its old value after a lift, so activePointer must be checked first to
      // know that a finger press is in progress.
      if (activePointer <= kMousePointer || event.tfinger.fingerId != activeFinger) return;
      lastPosition = position;
      if (event.type == SDL_FINGERMOTION) {
        out.push_back({PlatformEventKind::PointerMove, activePointer, position, true, KeyCode::None});
      } else {
        out.push_back({PlatformEventKind::PointerUp, activePointer, position, false, KeyCode::None});
        // Cleared only after the event above has taken the id.
        activePointer = -1;
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace Engine::Platform
