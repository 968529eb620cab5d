/*
 * Marks a toilet as in use and dirty in one go, swaps its clean look for the dirt objects and then
 * runs the caller's callback.
 */
#include "game/agents/Toilet.h"

#include <utility>

namespace Tavrin {

void Toilet::Use(std::function<void()> useEndCallBack) {
  if (isUsing || isDirty) return;
  isUsing = true;
  if (!timer.IsRunning()) timer = StartRoutine(UseRoutine(std::move(useEndCallBack)));
}

Engine::Routine Toilet::UseRoutine(std::function<void()> useEndCallBack) {
  isDirty = true;
  ActiveDirty(true);
  if (useEndCallBack) useEndCallBack();
  timer = {};
  co_return;
}

// Objects that are gone are skipped, so either look may be missing.
void Toilet::ActiveDirty(bool isActive) {
  for (const auto& object : dirtyObject) {
    if (Engine::GameObject* shown = object.Get()) shown->SetActive(isActive);
  }
  if (Engine::GameObject* clean = dirty.Get()) clean->SetActive(!isActive);
}

}  // namespace Tavrin
