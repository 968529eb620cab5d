/*
 * Runs a shared, read-only controller as a state machine, keeping the parameter values, current
 * state and clock per animator. Each frame LateUpdate calls Advance, which moves the clock, fires
 * the events passed, takes at most one transition and then poses the object. State changes go
 * through Enter, whose serial number lets the event loop notice that a callback has switched
 * state. Parameter access by name goes through FindParameter, which reports a bad name and returns
 * -1. A current state of -1 means there is nothing to play.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// The article is part of the text because FindParameter builds "is a float, not a bool" from it.
std::string_view TypeText(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "a float";
    case AnimatorParameterType::Int:
      return "an int";
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  return "?";
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
  // Done while the old controller is still held, because the bindings were made from it.
  bindings.Release();
  controller = std::move(newController);
  Rebind();
}

void Animator::Rebind() {
  bindings.Release();  // Parts go back to rest; they are bound again at the next pose.
  if (!controller) {
    values.clear();
    current = -1;
    return;
  }
  const auto& parameters = controller->Parameters();
  values.assign(parameters.size(), ParameterValue{});
  for (size_t i = 0; i < parameters.size(); ++i) {
    values[i].floatValue = parameters[i].defaultFloat;
    values[i].intValue = parameters[i].defaultInt;
    // A trigger starts unset even if its parameter carries a true defaultBool.
    values[i].boolValue = parameters[i].type == AnimatorParameterType::Bool && parameters[i].defaultBool;
  }
  Enter(controller->DefaultState(), 0.0f);
}

void Animator::Enter(int32_t state, float time) {
  current = state;
  normalizedTime = time;
  // Events fire for times after the previous one, so without this flag an event at exactly the
  // entry time, such as 0, would be missed.
  includeEntryTime = true;
  ++enterSerial;
}

bool Animator::Play(std::string_view stateName, std::optional<float> time) {
  if (!controller) {
    Log::Error("Animator on {0} has no controller; cannot play '{1}'", GetGameObject().Name(), stateName);
    return false;
  }
  const int32_t state = controller->StateIndex(stateName);
  if (state < 0) {
    Log::Error("Animator on {0}: controller {1} has no state '{2}'", GetGameObject().Name(), controller->Name(),
               stateName);
    return false;
  }
  // Play("Run") on a running "Run" changes nothing, while Play("Run", 0.0f) restarts it.
  if (state == current && !time) return true;
  Enter(state, time.value_or(0.0f));
  return true;
}

// Remembers names only, not problems: once a name is listed, a different problem with it is no
// longer logged. FireEvent keeps its unheard events in the same list.
void Animator::ReportOnce(std::string_view name, std::string_view problem) const {
  if (std::find(reported.begin(), reported.end(), name) != reported.end()) return;
  reported.emplace_back(name);
  Log::Error("Animator on {0}: {1} '{2}' {3}", GetGameObject().Name(),
             controller ? "parameter" : "(no controller) parameter", name, problem);
}

int32_t Animator::FindParameter(std::string_view name, AnimatorParameterType type) const {
  if (!controller) {
    ReportOnce(name, "cannot be set");
    return -1;
  }
  const int32_t index = controller->ParameterIndex(name);
  if (index < 0) {
    ReportOnce(name, "does not exist");
    return -1;
  }
  const AnimatorParameterType actual = controller->Parameters()[static_cast<size_t>(index)].type;
  if (actual != type) {
    ReportOnce(name, std::string("is ") + std::string(TypeText(actual)) + ", not " + std::string(TypeText(type)));
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int32_t index = FindParameter(name, AnimatorParameterType::Bool);
  if (index >= 0) values[static_cast<size_t>(index)].boolValue = value;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int32_t index = FindParameter(name, AnimatorParameterType::Float);
  if (index >= 0) values[static_cast<size_t>(index)].floatValue = value;
}

void Animator::SetInteger(std::string_view name, int32_t value) {
  const int32_t index = FindParameter(name, AnimatorParameterType::Int);
  if (index >= 0) values[static_cast<size_t>(index)].intValue = value;
}

void Animator::SetTrigger(std::string_view name) {
  const int32_t index = FindParameter(name, AnimatorParameterType::Trigger);
  if (index >= 0) values[static_cast<size_t>(index)].boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int32_t index = FindParameter(name, AnimatorParameterType::Trigger);
  if (index >= 0) values[static_cast<size_t>(index)].boolValue = false;
}

bool Animator::GetBool(std::string_view name) const {
  const int32_t index = FindParameter(name, AnimatorParameterType::Bool);
  return index >= 0 && values[static_cast<size_t>(index)].boolValue;
}

float Animator::GetFloat(std::string_view name) const {
  const int32_t index = FindParameter(name, AnimatorParameterType::Float);
  return index >= 0 ? values[static_cast<size_t>(index)].floatValue : 0.0f;
}

int32_t Animator::GetInteger(std::string_view name) const {
  const int32_t index = FindParameter(name, AnimatorParameterType::Int);
  return index >= 0 ? values[static_cast<size_t>(index)].intValue : 0;
}

AnimatorStateInfo Animator::CurrentStateInfo(int32_t layer) const {
  AnimatorStateInfo info;
  if (layer != 0 || !controller || current < 0) return info;
  const AnimatorState& state = controller->States()[static_cast<size_t>(current)];
  // This is a view into the controller's own string, so the info must not outlive the controller.
  info.name = state.name;
  info.normalizedTime = normalizedTime;
  info.length = state.length;
  info.loop = state.loop;
  return info;
}

void Animator::AddEventListener(std::string functionName, std::function<void()> action) {
  listeners.push_back({std::move(functionName), std::move(action)});
}

void Animator::RemoveEventListeners(std::string_view functionName) {
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                 [functionName](const Listener& l) { return l.functionName == functionName; }),
                  listeners.end());
}

void Animator::FireEvent(const std::string& functionName) {
  bool heard = false;
  // Uses an index and rereads the size on each pass, because an action may add or remove listeners
  // and so invalidate iterators.
  for (size_t i = 0; i < listeners.size(); ++i) {
    if (listeners[i].functionName != functionName || !listeners[i].action) continue;
    heard = true;
    const std::function<void()> action = listeners[i].action;  // The listener may remove itself.
    action();
  }
  if (!heard) {
    if (std::find(reported.begin(), reported.end(), functionName) != reported.end()) return;
    reported.push_back(functionName);
    Log::Error("Animator on {0}: event '{1}' has no listener", GetGameObject().Name(), functionName);
  }
}

bool Animator::FireEvents(float previous, float now) {
  // Taken and cleared before the early return, so the entry time counts only in the first advance
  // after entering.
  const bool includeStart = includeEntryTime;
  includeEntryTime = false;
  const AnimatorState& state = controller->States()[static_cast<size_t>(current)];
  if (state.events.empty()) return true;
  const uint32_t serial = enterSerial;
  // For a looping clip going from 0.9 to 1.2, an event at 0.1 is tested as 0.1 and 1.1, and only
  // 1.1 lies in the range. A clip that does not loop tests cycle 0 alone, so its events do not
  // repeat.
  auto passes = [&](float t) { return (t > previous || (includeStart && t == previous)) && t <= now; };
  int32_t firstCycle = 0;
  int32_t lastCycle = 0;
  if (state.loop) {
    firstCycle = static_cast<int32_t>(std::floor(previous));
    lastCycle = static_cast<int32_t>(std::floor(now));
    // Bounds the work after a very long frame: going from 0.5 to 100.2 starts at cycle 36 and
    // drops the events of earlier cycles.
    firstCycle = std::max(firstCycle, lastCycle - MaxCyclesPerFrame);
  }
  for (int32_t cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    for (size_t i = 0; i < state.events.size(); ++i) {
      const AnimationEvent& event = state.events[i];
      if (!passes(static_cast<float>(cycle) + event.normalizedTime)) continue;
      FireEvent(event.functionName);
      // Comparing serials also catches a callback that re-enters the same state, which comparing
      // state indices would miss.
      if (serial != enterSerial) return false;  // The event switched state; its clip is over.
    }
  }
  return true;
}

// All conditions must hold. An empty list holds too, which lets a transition depend on its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorController::ResolvedTransition& transition) const {
  for (const auto& condition : transition.conditions) {
    const auto index = static_cast<size_t>(condition.parameter);
    const ParameterValue& value = values[index];
    const bool isInt = controller->Parameters()[index].type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(value.intValue) : value.floatValue;
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        holds = value.boolValue;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !value.boolValue;
        break;
      case AnimatorConditionMode::Greater:
        holds = number > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // The threshold is cut to a whole number, so 2.7 compares as 2.
        holds = value.intValue == static_cast<int32_t>(condition.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        holds = value.intValue != static_cast<int32_t>(condition.threshold);
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorController::ResolvedTransition& transition, float previous,
                               float now) const {
  const AnimatorState& state = controller->States()[static_cast<size_t>(current)];
  const float mark = transition.exitTime;
  // With mark 0.8, going from 1.7 to 1.9 raises floor(time - mark) from 0 to 1, so the mark was
  // passed in this frame. The equality test covers a clock standing exactly on the mark. A mark of
  // 1 or more, or a clip that does not loop, uses the plain comparison below and stays reached
  // from then on.
  if (state.loop && mark < 1.0f) {
    // Each cycle passes the mark once.
    return std::floor(now - mark) > std::floor(previous - mark) || now == mark;
  }
  return now >= mark;
}

void Animator::TakeTransitions(float previous, float now) {
  const auto& transitions = controller->Transitions();
  for (const int32_t from : {-1, current}) {
    for (const uint32_t index : controller->TransitionsFrom(from)) {
      const auto& transition = transitions[index];
      // Without this, a transition from any state whose bool stays true would restart its own
      // target every frame.
      if (from == -1 && transition.to == current) continue;
      if (!ConditionsHold(transition)) continue;
      if (transition.hasExitTime && !ExitTimeReached(transition, previous, now)) continue;
      // Triggers are cleared only once the transition is certain, so one set early stays set while
      // the exit time is awaited.
      for (const auto& condition : transition.conditions) {
        const auto index = static_cast<size_t>(condition.parameter);
        if (controller->Parameters()[index].type == AnimatorParameterType::Trigger) values[index].boolValue = false;
      }
      Enter(transition.to, 0.0f);
      return;
    }
  }
}

void Animator::Advance(float seconds) {
  if (!controller || current < 0) return;
  const AnimatorState& state = controller->States()[static_cast<size_t>(current)];
  const float previous = normalizedTime;
  // Half a second at speed 1 in a state of speed 2 and length 4 adds 0.25 cycles. AddState admits
  // only lengths above 0, so the division is defined.
  normalizedTime += std::max(0.0f, seconds) * speed * state.speed / state.length;
  // After a callback has switched state, both times belong to the old clip and must not be tested
  // against the new state's transitions.
  if (FireEvents(previous, normalizedTime)) TakeTransitions(previous, normalizedTime);
  // Comes after the transition, so a newly entered state already shows its starting pose in this
  // frame.
  ApplyPose();
}

void Animator::ApplyPose() {
  if (!controller || current < 0) return;
  if (!bindings.IsBound()) bindings.Bind(GetTransform(), *controller);
  const AnimatorState& state = controller->States()[static_cast<size_t>(current)];
  // A looping clip at 2.3 poses at 0.3; one that does not loop holds its end pose once past 1.
  const float progress =
      state.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
  bindings.Apply(*controller, current, progress);
  if (state.pose.apply) state.pose.apply(GetTransform(), progress);
}

void Animator::LateUpdate() { Advance(GetClock().DeltaTime()); }

void Animator::OnEnable() {
  // The first enable does not reset, so a state chosen before it is kept.
  if (wasDisabled && !keepStateOnDisable) Rebind();
  wasDisabled = false;
}

void Animator::OnDisable() { wasDisabled = true; }

}  // namespace Engine
