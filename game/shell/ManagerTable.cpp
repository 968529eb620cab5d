#include "game/shell/ManagerTable.h"

#include "game/shell/DeviceSettings.h"
#include "game/shell/ManagerLookup.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

namespace {
template <typename T>
T* Lookup() {
  static Engine::Ref<T> cache;
  return FindManager(cache);
}
}  // namespace

::Tavrin::ObjectPool* ManagerTable::ObjectPool() { return Lookup<::Tavrin::ObjectPool>(); }
::Tavrin::RoutineRunner* ManagerTable::RoutineRunner() { return Lookup<::Tavrin::RoutineRunner>(); }

}  // namespace Tavrin
