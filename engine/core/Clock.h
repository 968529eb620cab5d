#pragma once
// Frame and fixed-step time of one application. Times are seconds.
#include <cstdint>

namespace Engine {

class Clock {
 public:
  /// Frame time; inside a fixed step it reads the fixed step, so code run there sees h.
  float DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime; }
  float FixedDeltaTime() const { return fixedDeltaTime; }
  void SetFixedDeltaTime(float seconds) { fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f; }
  /// Game time since start; inside a fixed step the time of that step.
  double GameTime() const { return inFixedStep ? fixedTime : time; }
  double FixedTime() const { return fixedTime; }
  double UnscaledTime() const { return unscaledTime; }
  /// Real seconds since start-up (the platform passes real frame times; headless runs their own).
  double RealtimeSinceStartup() const { return realtimeSinceStartup; }
  uint64_t FrameCount() const { return frameCount; }
  float TimeScale() const { return timeScale; }
  void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
  bool InFixedStep() const { return inFixedStep; }
  /// Frames per second the platform aims for; -1 means as fast as allowed.
  int32_t TargetFrameRate() const { return targetFrameRate; }
  void SetTargetFrameRate(int32_t framesPerSecond) { targetFrameRate = framesPerSecond; }
  /// Screen sleep time-out in seconds; -1 means never sleep. The platform applies it.
  int32_t SleepTimeout() const { return sleepTimeout; }
  void SetSleepTimeout(int32_t seconds) { sleepTimeout = seconds; }
  /// Longest game-time frame; longer real frames are cut so fixed steps cannot pile up.
  float MaximumDeltaTime() const { return maximumDeltaTime; }
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime = seconds; }

 private:
  friend class Application;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0.0;
  double fixedTime = 0.0;
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  uint64_t frameCount = 0;
  int32_t targetFrameRate = -1;
  int32_t sleepTimeout = -2;  ///< Engine default: the system setting.
  bool inFixedStep = false;
};

/// The running application's clock, for code that has no component at hand.
struct Time {
  static const Clock& Current();
  static float DeltaTime() { return Current().DeltaTime(); }
  static float FixedDeltaTime() { return Current().FixedDeltaTime(); }
  static double GameTime() { return Current().GameTime(); }
  static double UnscaledTime() { return Current().UnscaledTime(); }
  static double RealtimeSinceStartup() { return Current().RealtimeSinceStartup(); }
  static uint64_t FrameCount() { return Current().FrameCount(); }
};

}  // namespace Engine
