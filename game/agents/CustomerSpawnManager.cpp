/*
 * Runs the spawn timer and keeps the count of customers in the store. Update() passes a chain of
 * gates (data ready, count under the cap, interval elapsed, a kind to buy) before Spawn() takes a
 * customer from the pool and the count rises. Interval and cap are worked out anew from the
 * opened-table index at each check, so a newly opened table takes effect without any notification.
 * The count falls only through SubCustomerCount().
 */
#include "game/agents/CustomerSpawnManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/agents/CustomerAI.h"
#include "game/data/Const.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/DeveloperMode.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

// The timer starts at the default 7 s, so with the default numbers the first customer need not
// wait out an interval.
CustomerSpawnManager::CustomerSpawnManager() : time(defaultSpawnTime) {}

int32_t CustomerSpawnManager::OpenedTableIndex() const {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  return flow ? flow->OpenedTableIndex() : -1;
}

float CustomerSpawnManager::SpawnInterval() const {
  // With the defaults, index 5 gives 7 - 0.2 x 5 = 6 s; beyond index 20 the floor of 3 s holds.
  const float interval = defaultSpawnTime - decreaseRatio * static_cast<float>(OpenedTableIndex());
  return interval < minSeconds ? minSeconds : interval;
}

int32_t CustomerSpawnManager::CustomerCap() const {
  // With the default of 3 per table, index -1 gives 3 x 0 = 0, so nobody spawns, and index 2 gives
  // 3 x 3 = 9. The product is taken in 64 bits so that large values clamp instead of overflowing.
  const int64_t cap = static_cast<int64_t>(maxCustomerCountPerTable) * (static_cast<int64_t>(OpenedTableIndex()) + 1);
  return static_cast<int32_t>(std::clamp<int64_t>(cap, 0, INT32_MAX));
}

void CustomerSpawnManager::AddCustomerCount() {
  if (customerCount < INT32_MAX) ++customerCount;
}

void CustomerSpawnManager::SubCustomerCount() {
  if (customerCount > 0) --customerCount;
}

const Engine::Sprite* CustomerSpawnManager::GetSprite(CustomerBalloonSprite type) const {
  for (const auto& entry : balloonSprites) {
    if (entry.Key() == type) return &entry.Value();
  }
  return nullptr;
}

void CustomerSpawnManager::Update() {
  InGameDataManager* data = ManagerTable::InGameDataManager();
  if (!data || !data->IsInitEnd()) return;
  // At the cap the frame ends here, so the developer key is not read either.
  if (customerCount >= CustomerCap()) return;
  // A tester's extra customer, outside the count. Only in developer mode: A also steers left.
  if (IsDeveloperMode(App()) && App().GetInput().GetKeyDown(Engine::KeyCode::A)) Spawn();

  time += GetClock().DeltaTime();
  if (time < SpawnInterval()) return;
  // Reset before the tries below: a failed one waits a full interval instead of repeating every
  // frame.
  time = 0.0f;
  if (!data->GetRandomData()) return;
  if (Spawn()) AddCustomerCount();
}

CustomerAI* CustomerSpawnManager::Spawn() {
  ObjectPool* pool = ManagerTable::ObjectPool();
  if (!pool || !customerTemplate) {
    Engine::Log::Error("Customer spawner {0} has no {1}", GetGameObject().Name(), pool ? "customer template" : "pool");
    return nullptr;
  }
  Engine::GameObject& object = pool->CreateObject(Const::Key::Customer, *customerTemplate, GetTransform().Position(),
                                                  Engine::Quaternion::Identity());
  auto* customer = object.GetComponent<CustomerAI>();
  if (!customer) {
    Engine::Log::Error("Customer template {0} has no CustomerAI", customerTemplate->name);
    pool->DestroyObject(Const::Key::Customer, object);
    return nullptr;
  }
  // The + 1 makes the authored maximum reachable: 3 gives Range(1, 4), so 1, 2 or 3 items.
  customer->Init(mostItemsPerCustomer > 1 ? App().GetRandom().Range(1, mostItemsPerCustomer + 1) : 1);
  return customer;
}

}  // namespace Tavrin
