/*
 * Adds up how many pooled copies the stage's storages and counters call for, then warms the pool
 * once per key with the total. Start only launches the routine; the counting waits until the scene
 * data is ready.
 */
#include "game/stages/PoolWarmer.h"

#include <map>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/floor/Counter.h"
#include "game/floor/MoneyPile.h"
#include "game/floor/Storage.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

void PoolWarmer::Start() { StartRoutine(WarmWhenReady()); }

Engine::Routine PoolWarmer::WarmWhenReady() {
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  ObjectPool* pool = ManagerTable::ObjectPool();
  if (!pool) co_return;
  std::map<std::string, std::pair<const Engine::Template*, int32_t>, std::less<>> copies;  // By pool key.
  for (Storage* storage : App().FindObjectsOfType<Storage>(true)) {
    const ObjectData* definition = storage->TargetObjectData();
    const Engine::Template* source = definition ? App().Templates().Find(definition->Template()) : nullptr;
    if (!source) continue;
    // Storages sharing a template share an entry, which starts at zero. Two of them with 8 and 12
    // places ask for 3 * 8 + 3 * 12 = 60 copies.
    auto& [copySource, count] = copies[definition->Template()];
    copySource = source;
    count += CopiesPerPlace * storage->GetMaxCount();
  }
  for (const Counter* counter : App().FindObjectsOfType<Counter>(true)) {
    if (!counter->moneyTemplate) continue;
    auto& [copySource, count] = copies[std::string(Const::Key::Money)];
    copySource = counter->moneyTemplate;
    count += MoneyPile::LayoutNotes;
  }
  // Done after both loops, so each key is warmed with its full sum.
  for (const auto& [key, wanted] : copies) pool->Warm(key, *wanted.first, wanted.second);
}

}  // namespace Tavrin
