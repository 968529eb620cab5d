/*
 * Builds the description that animators play: states, parameters and the transitions between them.
 * Each Add method checks its input, logs what is wrong and returns false without storing anything.
 * AddTransition turns names into indices, so the states and parameters it mentions must be added
 * first. It also files each transition under its source state, and TransitionsFrom hands out those
 * lists, so an animator can walk them every frame without searching names.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace Engine {

// Builds a one-shot state with a single curve that scales the part equally on all axes. The result
// still has to be passed to AddState, which checks its length.
AnimatorState AnimatorState::ScalePop(std::string_view name, std::string_view part, float seconds, float from, float to,
                                      Ease ease) {
  AnimatorState state;
  state.name = std::string(name);
  state.length = seconds;
  state.loop = false;
  PoseCurve curve;
  curve.property = PoseProperty::Scale;
  curve.part = std::string(part);
  curve.axis = Vector3::One();
  curve.from = from;
  curve.to = to;
  curve.ease = ease;
  state.pose.curves.push_back(curve);
  return state;
}

namespace {

// Decides which tests make sense for a type. A trigger can only be tested for being set, and
// equality is limited to ints, because the animator compares the stored int value there.
bool ModeSuits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
  }
  return false;
}

}  // namespace

// The "?" is reached only by a value outside the enumeration.
std::string_view ToString(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "Float";
    case AnimatorParameterType::Int:
      return "Int";
    case AnimatorParameterType::Bool:
      return "Bool";
    case AnimatorParameterType::Trigger:
      return "Trigger";
  }
  return "?";
}

std::string_view ToString(AnimatorConditionMode mode) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return "If";
    case AnimatorConditionMode::IfNot:
      return "IfNot";
    case AnimatorConditionMode::Greater:
      return "Greater";
    case AnimatorConditionMode::Less:
      return "Less";
    case AnimatorConditionMode::Equals:
      return "Equals";
    case AnimatorConditionMode::NotEqual:
      return "NotEqual";
  }
  return "?";
}

AnimatorController::AnimatorController(std::string name_) : name(std::move(name_)) {}

bool AnimatorController::AddState(AnimatorState state) {
  if (StateIndex(state.name) >= 0) {
    Log::Error("Animator controller {0}: state '{1}' is defined twice", name, state.name);
    return false;
  }
  // Written as a negated comparison so that NaN is refused as well. The animator divides by this
  // length on every advance.
  if (!(state.length > 0.0f)) {
    Log::Error("Animator controller {0}: state '{1}' has length {2}; it must be above 0", name, state.name,
               state.length);
    return false;
  }
  if (!(state.speed >= 0.0f)) {
    Log::Error("Animator controller {0}: state '{1}' has speed {2}; it must not be negative", name, state.name,
               state.speed);
    return false;
  }
  states.push_back(std::move(state));
  // The first state added becomes the default until SetDefaultState picks another. With no states
  // it stays negative.
  if (defaultState < 0) defaultState = 0;
  return true;
}

bool AnimatorController::SetDefaultState(std::string_view stateName) {
  const int32_t index = StateIndex(stateName);
  if (index < 0) {
    Log::Error("Animator controller {0}: default state '{1}' does not exist", name, stateName);
    return false;
  }
  defaultState = index;
  return true;
}

// The typed helpers below all end here, so a name is unique across types: a bool and a trigger
// cannot share one.
bool AnimatorController::AddParameter(AnimatorParameter parameter) {
  if (ParameterIndex(parameter.name) >= 0) {
    Log::Error("Animator controller {0}: parameter '{1}' is defined twice", name, parameter.name);
    return false;
  }
  parameters.push_back(std::move(parameter));
  return true;
}

bool AnimatorController::AddBool(std::string parameterName, bool value) {
  return AddParameter({std::move(parameterName), AnimatorParameterType::Bool, 0.0f, 0, value});
}

bool AnimatorController::AddFloat(std::string parameterName, float value) {
  return AddParameter({std::move(parameterName), AnimatorParameterType::Float, value, 0, false});
}

bool AnimatorController::AddInt(std::string parameterName, int32_t value) {
  return AddParameter({std::move(parameterName), AnimatorParameterType::Int, 0.0f, value, false});
}

bool AnimatorController::AddTrigger(std::string parameterName) {
  return AddParameter({std::move(parameterName), AnimatorParameterType::Trigger, 0.0f, 0, false});
}

// Looks the name up once and checks that the test suits the type, so the animator can index its
// values directly. On failure the output may be partly filled and must be dropped, as
// AddTransition does.
bool AnimatorController::ResolveCondition(const AnimatorCondition& condition, ResolvedCondition& resolved) const {
  resolved.parameter = ParameterIndex(condition.parameter);
  if (resolved.parameter < 0) {
    Log::Error("Animator controller {0}: a transition tests parameter '{1}', which does not exist", name,
               condition.parameter);
    return false;
  }
  const AnimatorParameterType type = parameters[static_cast<size_t>(resolved.parameter)].type;
  if (!ModeSuits(condition.mode, type)) {
    Log::Error("Animator controller {0}: parameter '{1}' is of type {2}; the transition's test does not suit it", name,
               condition.parameter, ToString(type));
    return false;
  }
  resolved.mode = condition.mode;
  resolved.threshold = condition.threshold;
  return true;
}

bool AnimatorController::AddTransition(const AnimatorTransition& transition) {
  ResolvedTransition resolved;
  // An empty source name means the transition may be taken from any state, so there is nothing to
  // look up.
  if (!transition.from.empty()) {
    resolved.from = StateIndex(transition.from);
    if (resolved.from < 0) {
      Log::Error("Animator controller {0}: transition from unknown state '{1}'", name, transition.from);
      return false;
    }
  }
  resolved.to = StateIndex(transition.to);
  if (resolved.to < 0) {
    Log::Error("Animator controller {0}: transition to unknown state '{1}'", name, transition.to);
    return false;
  }
  // An empty condition list counts as fulfilled, so such a transition would be taken as soon as
  // its source state advanced.
  if (transition.conditions.empty() && !transition.exitTime) {
    Log::Error("Animator controller {0}: transition to '{1}' has neither conditions nor an exit time", name,
               transition.to);
    return false;
  }
  // One bad condition rejects the whole transition. Nothing has been stored yet, so the controller
  // is unchanged.
  for (const AnimatorCondition& condition : transition.conditions) {
    ResolvedCondition resolvedCondition;
    if (!ResolveCondition(condition, resolvedCondition)) return false;
    resolved.conditions.push_back(resolvedCondition);
  }
  resolved.hasExitTime = transition.exitTime.has_value();
  resolved.exitTime = transition.exitTime.value_or(0.0f);
  // Shifts by one so that -1, any state, uses slot 0; state 2 uses slot 3.
  const auto slot = static_cast<size_t>(resolved.from + 1);
  // Grows only as far as the highest source state used, so later states may have no slot at all.
  if (transitionsFrom.size() <= slot) transitionsFrom.resize(slot + 1);
  // The index must be taken before the push_back below, while the size still equals the new
  // transition's position. Appending keeps the order of adding, which decides the transition that
  // wins when several could be taken.
  transitionsFrom[slot].push_back(static_cast<uint32_t>(transitions.size()));
  transitions.push_back(std::move(resolved));
  return true;
}

// Returns an empty span for a state without a slot. The span points into the controller's own
// list, so adding another transition may invalidate it.
std::span<const uint32_t> AnimatorController::TransitionsFrom(int32_t state) const {
  const auto slot = static_cast<size_t>(state + 1);
  if (state < -1 || slot >= transitionsFrom.size()) return {};
  return transitionsFrom[slot];
}

// Searches linearly and returns -1 when the name is absent. Indices stay valid because states are
// only ever appended here, which stored transitions rely on.
int32_t AnimatorController::StateIndex(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int32_t>(i);
  }
  return -1;
}

// The position found here is also the position of the value in each animator's own list, since
// Rebind sizes that list from the parameters. Adding a parameter after an animator has bound
// leaves that animator without a value for it until it rebinds.
int32_t AnimatorController::ParameterIndex(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace Engine
