/*
 * Turns key changes into held state plus per-frame press and release flags.
 */
#include "engine/core/Input.h"

namespace Engine {

void Input::SetKey(KeyCode key, bool down) {
  const size_t index = Index(key);
  // Index 0 takes None and out-of-range codes; a repeated state raises no new event.
  if (index == 0 || held[index] == down) return;
  held[index] = down;
  if (down) {
    pressedThisFrame[index] = true;
  } else {
    releasedThisFrame[index] = true;
  }
}

void Input::ClearFrameEvents() {
  pressedThisFrame.fill(false);
  releasedThisFrame.fill(false);
}

void Input::ReleaseAll() {
  for (size_t i = 1; i < kKeys; ++i) SetKey(static_cast<KeyCode>(i), false);
}

}  // namespace Engine
