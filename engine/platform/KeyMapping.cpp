/*
 * Translates SDL scancodes to engine keys, using arithmetic for the runs of letters, digits and
 * function keys and a switch for the rest.
 */
#include "engine/platform/KeyMapping.h"

#include <SDL_scancode.h>

namespace Engine::Platform {

namespace {
// Holds only while KeyCode numbers each run in the same consecutive order as SDL: SDL_SCANCODE_C
// is 2 past SDL_SCANCODE_A, so it gives KeyCode::A + 2.
KeyCode Offset(KeyCode first, int32_t steps) { return static_cast<KeyCode>(static_cast<int32_t>(first) + steps); }
}  // namespace

KeyCode KeyFromScancode(int32_t scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Offset(KeyCode::A, scancode - SDL_SCANCODE_A);
  // SDL places 0 after 9, so it cannot join this run and has its own case below.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return Offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return Offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys give the same engine key, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    default:
      return KeyCode::None;
  }
}

}  // namespace Engine::Platform
