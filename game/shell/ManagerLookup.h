#pragma once
// How both registries find a manager: the cached one while it lives, otherwise the first live
// component of exactly that class in the loaded scenes (the result, maybe nothing, is cached).
#include <typeinfo>

#include "engine/core/Application.h"

namespace Tavrin {

template <typename T>
T* FindManager(Engine::Ref<T>& cache, bool includeInactive = false) {
  if (T* cached = cache.Get(); cached && !cached->IsDestroyRequested()) return cached;
  T* found = nullptr;
  if (Engine::Application* app = Engine::Application::Current()) {
    for (T* candidate : app->FindObjectsOfType<T>(includeInactive)) {
      if (typeid(*candidate) == typeid(T)) {
        found = candidate;
        break;
      }
    }
  }
  cache = found;
  return found;
}

}  // namespace Tavrin
