/*
 * Answers a component's questions about its scene, application and clock through the owning
 * GameObject, and hands enabling and routines to the Application reached that way, so nearly
 * everything here needs the component attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }
Scene& Component::GetScene() const { return owner->GetScene(); }
Application& Component::App() const { return owner->App(); }
const Clock& Component::GetClock() const { return App().GetClock(); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // Before Awake, or on an inactive object, only the flag changes and no enable or disable call
  // goes out.
  if (!awoken || !owner->ActiveInHierarchy()) return;
  if (enabled) {
    App().EnableComponent(*this);
  } else {
    App().DisableComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return enabled && owner->ActiveInHierarchy() && awoken; }

const std::string& Component::TypeName() const { return TypeNameOf(typeid(*this)); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner->ActiveInHierarchy()) return {};  // Like the engine it mirrors: inactive objects run none.
  // Started under this component's pointer, the same key StopAllRoutines passes.
  return App().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { App().Routines().Stop(handle); }

void Component::StopAllRoutines() { App().Routines().StopAllOf(this); }

}  // namespace Engine
