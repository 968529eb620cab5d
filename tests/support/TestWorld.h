#pragma once
// A small world for tests: one application, a scene built in code, fixed frame steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace Engine::Testing {

class TestWorld {
 public:
  /// frameTime: seconds each Step advances (default one 0.02 s fixed step per frame).
  explicit TestWorld(float frameTime = 0.02f);

  Application& App() { return app; }
  Scene& ActiveScene() { return app.Scenes().ActiveScene(); }
  GameObject& Create(std::string name, Transform* parent = nullptr) {
    return ActiveScene().CreateGameObject(std::move(name), parent);
  }

  void Step(int frames = 1);
  /// Steps whole frames until at least seconds of game time have passed.
  void StepSeconds(float seconds);
  /// Steps until the condition holds or maxFrames pass; returns whether it held.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 10000);
  float FrameTime() const { return frameTime; }
  void SetFrameTime(float seconds) { frameTime = seconds; }

 private:
  Application app;
  float frameTime;
};

/// Records callback names in order, for lifecycle tests.
class CallLog {
 public:
  void Add(std::string entry) { entries.push_back(std::move(entry)); }
  const std::vector<std::string>& Entries() const { return entries; }
  void Clear() { entries.clear(); }
  /// Entries joined by spaces.
  std::string Joined() const;

 private:
  std::vector<std::string> entries;
};

}  // namespace Engine::Testing
