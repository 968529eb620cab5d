#pragma once
// The data of an animation state machine, shared by every Animator that uses it:
// named states (clip length, loop, speed, events, pose), typed parameters and the transitions
// between states. Built in code or from authored data; names are resolved once, when added, so
// a typo is reported where it is made (by name) instead of failing silently at play time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPose.h"

namespace Engine {

enum class AnimatorParameterType : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0.0f;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

/// Calls the action registered under functionName when the clip passes normalizedTime.
struct AnimationEvent {
  float normalizedTime = 0.0f;  ///< 0..1 within one cycle of the clip.
  std::string functionName;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  ///< Seconds of one cycle at speed 1. [Limit: > 0]
  bool loop = false;
  float speed = 1.0f;  ///< Multiplies the clip's pace. [Limit: >= 0]
  std::vector<AnimationEvent> events;
  AnimationPose pose;  ///< What the clip does to the object; may be empty.

  /// A one-shot state that scales the part (uniformly) from one size to another: pops in and out.
  static AnimatorState ScalePop(std::string_view name, std::string_view part, float seconds, float from, float to,
                                Ease ease);
};

enum class AnimatorConditionMode : int32_t {
  If = 0,        ///< Bool true or trigger set.
  IfNot = 1,     ///< Bool false.
  Greater = 2,   ///< Float or int above threshold.
  Less = 3,      ///< Float or int below threshold.
  Equals = 4,    ///< Int equal to threshold.
  NotEqual = 5,  ///< Int not equal to threshold.
};
std::string_view ToString(AnimatorConditionMode mode);

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  ///< Source state; empty means from any state.
  std::string to;
  std::vector<AnimatorCondition> conditions;  ///< All must hold.
  /// Normalised time the source must have reached; none: as soon as the conditions hold.
  std::optional<float> exitTime;
};

class AnimatorController {
 public:
  struct ResolvedCondition {
    int32_t parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct ResolvedTransition {
    int32_t from = -1;  ///< -1: any state.
    int32_t to = -1;
    std::vector<ResolvedCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
  };

  explicit AnimatorController(std::string name);

  /// Adds a state; the first one added is the initial state. False (and an error line) for a
  /// duplicate name or a length that is not positive.
  bool AddState(AnimatorState state);
  /// Makes an added state the initial one; false for an unknown name.
  bool SetDefaultState(std::string_view stateName);
  /// False for a duplicate name.
  bool AddParameter(AnimatorParameter parameter);
  bool AddBool(std::string name, bool value = false);
  bool AddFloat(std::string name, float value = 0.0f);
  bool AddInt(std::string name, int32_t value = 0);
  bool AddTrigger(std::string name);
  /// False (and an error line naming it) for an unknown state or parameter, a condition that does
  /// not suit its parameter's type, or a transition that could never fire on its own.
  bool AddTransition(const AnimatorTransition& transition);

  const std::string& Name() const { return name; }
  const std::vector<AnimatorState>& States() const { return states; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
  const std::vector<ResolvedTransition>& Transitions() const { return transitions; }
  /// Indices into Transitions() of those leaving a state (-1: those from any state), in the
  /// order they were added: what an animator checks every frame, without scanning the rest.
  std::span<const uint32_t> TransitionsFrom(int32_t state) const;
  int32_t DefaultState() const { return defaultState; }
  /// Index of a state or parameter by name, or -1.
  int32_t StateIndex(std::string_view stateName) const;
  int32_t ParameterIndex(std::string_view parameterName) const;

 private:
  bool ResolveCondition(const AnimatorCondition& condition, ResolvedCondition& resolved) const;

  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<ResolvedTransition> transitions;
  std::vector<std::vector<uint32_t>> transitionsFrom;  ///< By source state + 1 (0: any state).
  int32_t defaultState = -1;
};

}  // namespace Engine
