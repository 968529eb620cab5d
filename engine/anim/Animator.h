#pragma once
// Plays an AnimatorController on its object: one layer, instant transitions.
// - Advances in LateUpdate with game time. Normalised time counts cycles since the state was
//   entered: a clip that has played through once reads 1 or more, looping or not.
// - Events fire for every normalised time the frame passes, however long the frame, once per
//   cycle for looping clips (at most MaxCyclesPerFrame cycles are caught up in one frame).
// - After advancing, at most one transition per frame is taken: transitions from any state first,
//   then those of the current state, in the order they were added. Triggers a transition tests
//   are consumed when it is taken.
// - Deactivating the object resets the animator (initial state and parameters) when it comes
//   back, unless keepStateOnDisable is set.
// - Unknown parameter names and type mismatches (a trigger set on a bool) change nothing and are
//   reported once per animator and name.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseBindings.h"
#include "engine/core/Component.h"

namespace Engine {

/// The current state of a layer.
struct AnimatorStateInfo {
  std::string_view name;        ///< Empty when the animator has no controller.
  float normalizedTime = 0.0f;  ///< Cycles since the state was entered.
  float length = 0.0f;          ///< Seconds of one cycle.
  bool loop = false;

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator : public Component {
 public:
  static constexpr int32_t MaxCyclesPerFrame = 64;

  /// Uses a controller (shared with other animators) and enters its initial state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller.get(); }

  /// Enters a state by name. Without a normalised time, a state that is already current keeps
  /// playing where it is; with one it (re)starts there. False (and an error line) when unknown.
  bool Play(std::string_view stateName, std::optional<float> normalizedTime = std::nullopt);
  /// Back to the initial state with every parameter at its default.
  void Rebind();

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int32_t value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int32_t GetInteger(std::string_view name) const;

  /// State of layer 0 (the only layer).
  AnimatorStateInfo CurrentStateInfo(int32_t layer = 0) const;

  /// Registers what an event of that function name calls (several may share a name).
  void AddEventListener(std::string functionName, std::function<void()> action);
  void RemoveEventListeners(std::string_view functionName);

  /// Moves the clock by seconds of game time (LateUpdate does this each frame).
  void Advance(float seconds);

  float speed = 1.0f;  ///< Multiplies every state's pace. [Limit: >= 0]
  bool keepStateOnDisable = false;

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParameterValue {
    float floatValue = 0.0f;
    int32_t intValue = 0;
    bool boolValue = false;  ///< Bool value, or trigger set.
  };
  struct Listener {
    std::string functionName;
    std::function<void()> action;
  };

  /// Index of a parameter of that type, or -1 (reported once).
  int32_t FindParameter(std::string_view name, AnimatorParameterType type) const;
  void ReportOnce(std::string_view name, std::string_view problem) const;
  void Enter(int32_t state, float normalizedTime);
  /// Fires the events in (previous, current]; false when an event changed the state.
  bool FireEvents(float previous, float current);
  void FireEvent(const std::string& functionName);
  bool ConditionsHold(const AnimatorController::ResolvedTransition& transition) const;
  bool ExitTimeReached(const AnimatorController::ResolvedTransition& transition, float previous, float current) const;
  void TakeTransitions(float previous, float current);
  void ApplyPose();

  std::shared_ptr<const AnimatorController> controller;
  std::vector<ParameterValue> values;
  std::vector<Listener> listeners;
  mutable std::vector<std::string> reported;
  PoseBindings bindings;
  int32_t current = -1;
  float normalizedTime = 0.0f;
  uint32_t enterSerial = 0;       ///< Counts state entries, so event callbacks that switch are seen.
  bool includeEntryTime = false;  ///< Events at the entry time itself still fire once.
  bool wasDisabled = false;
};

}  // namespace Engine
