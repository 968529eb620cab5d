#pragma once
// What a window event means to the game, in the engine's own terms.
#include <cstdint>

#include "engine/core/Input.h"
#include "engine/math/Vector.h"

namespace Engine::Platform {

enum class PlatformEventKind : int32_t {
  PointerDown = 0,  ///< The steering pointer (the mouse, or the first finger) went down.
  PointerMove = 1,  ///< It moved; held tells whether it is pressed.
  PointerUp = 2,
  KeyDown = 3,
  KeyUp = 4,
  Pause = 5,   ///< Minimised, sent to the background or lost focus: keys and pointer are released.
  Resume = 6,  ///< Back in front.
  Quit = 7,    ///< The window was closed.
  ToggleFullscreen = 8,
};

struct PlatformEvent {
  PlatformEventKind kind = PlatformEventKind::PointerMove;
  int32_t pointerId = 0;  ///< 0 the mouse, 1.. fingers.
  Vector2 position;       ///< Drawable pixels, origin bottom-left.
  bool held = false;      ///< PointerMove: pressed while moving.
  KeyCode key = KeyCode::None;
};

}  // namespace Engine::Platform
