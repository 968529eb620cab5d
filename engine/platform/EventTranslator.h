#pragma once
// Turns SDL events into PlatformEvents. Pure logic (no window needed), so it is tested with
// events built by hand.
// - One pointer steers: the mouse, or the first finger down; other fingers are ignored until it
//   lifts. Mouse events SDL makes up from touches are ignored (the touch itself counts).
// - Positions become drawable pixels with the origin at the bottom left (mouse positions come in
//   window points, finger positions as 0..1 of the window).
// - Pause comes once when the window is minimised, hidden in the background or loses focus, and
//   Resume once when it is back; a pointer held at that moment is lifted first.
#include <cstdint>
#include <vector>

#include "engine/platform/PlatformEvent.h"

union SDL_Event;

namespace Engine::Platform {

class EventTranslator {
 public:
  /// Window size in points and drawable size in pixels, for the coordinate change.
  void SetSizes(int32_t windowWidth, int32_t windowHeight, int32_t drawableWidth, int32_t drawableHeight);
  /// Appends what the event means (often nothing) to out.
  void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
  bool PointerHeld() const { return activePointer >= 0; }
  bool Paused() const { return paused; }
  bool Minimised() const { return minimised; }

 private:
  Vector2 FromWindowPoints(float x, float y) const;
  Vector2 FromTouch(float x, float y) const;
  int32_t FingerPointerId(int64_t fingerId);
  void UpdatePause(std::vector<PlatformEvent>& out);

  float windowWidth = 540.0f;
  float windowHeight = 960.0f;
  float drawableWidth = 540.0f;
  float drawableHeight = 960.0f;
  int32_t activePointer = -1;  ///< Pointer id of the press in progress; -1 when none.
  int64_t activeFinger = 0;
  int32_t nextFingerId = 1;
  Vector2 lastPosition;
  bool minimised = false;
  bool unfocused = false;
  bool background = false;
  bool paused = false;
};

}  // namespace Engine::Platform
