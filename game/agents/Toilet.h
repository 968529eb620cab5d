#pragma once
// A toilet that can be used once: using it makes it dirty at once, and it stays in use and dirty
// (cleaning is not part of the store yet, so Clean() does nothing). Nothing in the store calls it
// so far; a later visit or cleaning feature can.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Tavrin {

class Toilet : public Engine::Component {
 public:
  // Authored.
  std::vector<Engine::Ref<Engine::GameObject>> dirtyObject;  ///< Shown while dirty.
  Engine::Ref<Engine::GameObject> dirty;                     ///< Shown while clean.
  Engine::Ref<Engine::Transform> point;                      ///< Where a user stands.
  Engine::WaitForSeconds timerTime{0.0f};                    ///< Length of a visit; not applied yet.

  Engine::Transform* Point() const { return point.Get(); }
  bool IsDirty() const { return isDirty; }
  bool IsUsing() const { return isUsing; }

  /// Neither in use nor dirty.
  bool CanUse() const { return !isUsing && !isDirty; }
  /// A usable toilet becomes in use and dirty, then useEndCallBack runs (in the same step); an
  /// unusable one ignores the call and its callback.
  void Use(std::function<void()> useEndCallBack);
  void Clean() {}
  /// Shows the dirt objects (and hides the clean look) or the other way round.
  void ActiveDirty(bool isActive);

 private:
  Engine::Routine UseRoutine(std::function<void()> useEndCallBack);

  bool isDirty = false;
  bool isUsing = false;
  Engine::RoutineHandle timer;  ///< The use routine while it runs.
};

}  // namespace Tavrin
