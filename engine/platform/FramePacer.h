#pragma once
// Keeps frames to the target rate without busy-waiting: after each frame it says how long to
// sleep before the next one. Frames start on a steady beat; a late frame starts the next one at
// once, and a frame late by more than a whole period drops the beat and starts a new one.

namespace Engine::Platform {

class FramePacer {
 public:
  /// Seconds to sleep now (at time now, seconds) before the next frame; 0 when the target rate
  /// is not positive (as fast as allowed, or held by vsync).
  double WaitBeforeNextFrame(double now, int targetFrameRate);

 private:
  double nextFrameStart = -1.0;
};

}  // namespace Engine::Platform
