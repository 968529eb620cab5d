/*
 * Answers requests for a stage manager by looking for a live component of that class. Nothing
 * registers itself here: each getter runs Lookup with its own type, and FindManager either
 * confirms the cached instance or searches again. The result can be nullptr, so callers check it.
 */
#include "game/shell/ManagerTable.h"

#include "game/agents/CustomerSpawnManager.h"
#include "game/agents/StaffManager.h"
#include "game/cafe/CafeController.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/InputManager.h"
#include "game/shell/DeviceSettings.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ManagerLookup.h"
#include "game/shell/ObjectPool.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/PopupController.h"

namespace Tavrin {

namespace {
template <typename T>
T* Lookup() {
  // Static, so it outlives the stage scenes; FindManager tests the reference on each call. A
  // failed search stores an empty reference, so the next call searches again.
  static Engine::Ref<T> cache;
  // Inactive objects are left out of the search, so a manager that is switched off is not found
  // unless it was cached earlier.
  return FindManager(cache);
}
}  // namespace

::Tavrin::InputManager* ManagerTable::InputManager() { return Lookup<::Tavrin::InputManager>(); }
::Tavrin::InGameDataManager* ManagerTable::InGameDataManager() { return Lookup<::Tavrin::InGameDataManager>(); }
::Tavrin::InGameFlowManager* ManagerTable::InGameFlowManager() { return Lookup<::Tavrin::InGameFlowManager>(); }
::Tavrin::ObjectPool* ManagerTable::ObjectPool() { return Lookup<::Tavrin::ObjectPool>(); }
::Tavrin::EffectManager* ManagerTable::EffectManager() { return Lookup<::Tavrin::EffectManager>(); }
::Tavrin::RoutineRunner* ManagerTable::RoutineRunner() { return Lookup<::Tavrin::RoutineRunner>(); }
::Tavrin::PopupController* ManagerTable::PopupController() { return Lookup<::Tavrin::PopupController>(); }
::Tavrin::CustomerSpawnManager* ManagerTable::CustomerSpawnManager() {
  return Lookup<::Tavrin::CustomerSpawnManager>();
}
::Tavrin::StaffManager* ManagerTable::StaffManager() { return Lookup<::Tavrin::StaffManager>(); }
::Tavrin::TutorialManager* ManagerTable::TutorialManager() { return Lookup<::Tavrin::TutorialManager>(); }
::Tavrin::CafeController* ManagerTable::CafeController() { return Lookup<::Tavrin::CafeController>(); }

}  // namespace Tavrin
