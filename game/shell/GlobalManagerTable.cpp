/*
 * Resolves each run-wide manager by type through Lookup, which searches the loaded scenes only
 * when its cached reference is empty or its object is about to be destroyed.
 */
#include "game/shell/GlobalManagerTable.h"

#include "game/audio/GlobalSoundManager.h"
#include "game/audio/HapticManager.h"
#include "game/shell/Curatin.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ManagerLookup.h"

namespace Tavrin {

namespace {
template <typename T>
T* Lookup(bool includeInactive = false) {
  // One cache per T. includeInactive affects only the search: a cached manager is returned whether
  // active or not.
  static Engine::Ref<T> cache;
  return FindManager(cache, includeInactive);
}
}  // namespace

::Tavrin::GlobalDataManager* GlobalManagerTable::GlobalDataManager() { return Lookup<::Tavrin::GlobalDataManager>(); }
Manager::GlobalSoundManager* GlobalManagerTable::GlobalSoundManager() { return Lookup<Manager::GlobalSoundManager>(); }
::Tavrin::HapticManager* GlobalManagerTable::HapticManager() { return Lookup<::Tavrin::HapticManager>(); }
::Tavrin::Curatin* GlobalManagerTable::Curatin() { return Lookup<::Tavrin::Curatin>(true); }

}  // namespace Tavrin
