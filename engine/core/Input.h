#pragma once
// Keyboard and pointer state of one application, fed by the platform (or by tests) and read by
// game code. "Down" means pressed during the current frame.
#include <array>
#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {

enum class KeyCode : int32_t {
  None = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

class Input {
 public:
  /// Key held now.
  bool GetKey(KeyCode key) const { return held[Index(key)]; }
  /// Key went down during this frame.
  bool GetKeyDown(KeyCode key) const { return pressedThisFrame[Index(key)]; }
  /// Key went up during this frame.
  bool GetKeyUp(KeyCode key) const { return releasedThisFrame[Index(key)]; }

  /// Last pointer (mouse or first finger) position in screen pixels, origin bottom-left.
  Vector2 PointerPosition() const { return pointerPosition; }
  bool PointerHeld() const { return pointerHeld; }

  // Fed by the platform or by tests.
  void SetKey(KeyCode key, bool down);
  void SetPointer(Vector2 position, bool heldDown) {
    pointerPosition = position;
    pointerHeld = heldDown;
  }
  /// Forgets the per-frame presses; the application calls it at the end of every frame, so
  /// events fed before a frame read as "down" during exactly that frame.
  void ClearFrameEvents();
  /// Releases every key (focus lost).
  void ReleaseAll();

 private:
  static size_t Index(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    return index < static_cast<size_t>(KeyCode::Count) ? index : 0;
  }
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> pressedThisFrame{};
  std::array<bool, kKeys> releasedThisFrame{};
  Vector2 pointerPosition;
  bool pointerHeld = false;
};

}  // namespace Engine
