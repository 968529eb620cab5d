/*
 * Advances one application in fixed frames, by count, by seconds or until a condition holds.
 */
#include "tests/support/TestWorld.h"

namespace Engine::Testing {

TestWorld::TestWorld(float frameTime_) : frameTime(frameTime_) {}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) app.Step(frameTime);
}

void TestWorld::StepSeconds(float seconds) {
  // The slack absorbs rounding: 0.1 s at 0.02 s a frame takes five steps, not a sixth.
  const double end = app.GetClock().GameTime() + seconds - 1e-6;
  while (app.GetClock().GameTime() < end) app.Step(frameTime);
}

bool TestWorld::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    app.Step(frameTime);
  }
  // Asked once more, since the last step may have fulfilled it.
  return condition();
}

std::string CallLog::Joined() const {
  std::string joined;
  for (const auto& entry : entries) {
    if (!joined.empty()) joined += ' ';
    joined += entry;
  }
  return joined;
}

}  // namespace Engine::Testing
