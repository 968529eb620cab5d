#pragma once
// A component that writes each callback it gets into a shared log as "<label>.<Callback>".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {

class Recorder : public Component {
 public:
  Recorder(CallLog& log_, std::string label_) : log(log_), label(std::move(label_)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  std::function<void()> onUpdate;

 private:
  void Note(const char* callback) { log.Add(label + "." + callback); }
  CallLog& log;
  std::string label;
};

/// Overrides nothing per frame: must drop out of the frame lists.
class Quiet : public Component {};

}  // namespace Engine::Testing
