#pragma once
// Small start-up components of the shell.
#include "engine/core/Application.h"

namespace Tavrin {

/// Asks the platform for 30 frames a second.
class TargetFrameSetter : public Engine::Component {
 public:
  void Start() override { App().GetClock().SetTargetFrameRate(30); }
};

/// Keeps the screen from sleeping while the game runs.
class NeverSleepSetter : public Engine::Component {
 public:
  static constexpr int32_t NeverSleep = -1;
  void Start() override { App().GetClock().SetSleepTimeout(NeverSleep); }
};

/// Marks its object to survive scene loads.
class KeepAcrossScenes : public Engine::Component {
 public:
  void Awake() override { App().KeepAcrossScenes(GetGameObject()); }
};

/// Runs routines on behalf of code that has no component of its own.
class RoutineRunner : public Engine::Component {
 public:
  Engine::RoutineHandle RunRoutine(Engine::Routine routine) { return StartRoutine(std::move(routine)); }
  void StopMyRoutine(Engine::RoutineHandle handle) { StopRoutine(handle); }
};

}  // namespace Tavrin
