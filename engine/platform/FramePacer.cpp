#include "engine/platform/FramePacer.h"

namespace Engine::Platform {

double FramePacer::WaitBeforeNextFrame(double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    nextFrameStart = -1.0;
    return 0.0;
  }
  const double period = 1.0 / static_cast<double>(targetFrameRate);
  if (nextFrameStart < 0.0) nextFrameStart = now;  // First frame: the beat starts at its end.
  nextFrameStart += period;
  if (now - nextFrameStart > period) nextFrameStart = now;  // Far behind: a new beat from now.
  return nextFrameStart > now ? nextFrameStart - now : 0.0;
}

}  // namespace Engine::Platform
