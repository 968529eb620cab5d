/*
 * Takes customers off the floor when they touch the exit volume. Each is cleared first, then
 * returned to the pool or, without one, switched off, and finally subtracted from the spawner's
 * count.
 */
#include "game/floor/Exit.h"

#include "engine/core/Application.h"
#include "engine/physics/Collider.h"
#include "game/data/Const.h"
#include "game/floor/FloorAgents.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

void Exit::OnTriggerEnter(Engine::Collider& other) {
  auto* customer = other.GetComponentInParent<ExitCustomer>();
  // ExitCustomer gives no access to the game object, so a cross-cast finds the component; a null
  // customer simply stays null.
  auto* component = dynamic_cast<Engine::Component*>(customer);
  if (!customer || !component) return;
  customer->Clear();
  Engine::GameObject& object = component->GetGameObject();
  if (ObjectPool* pool = ManagerTable::ObjectPool()) {
    pool->DestroyObject(Const::Key::Customer, object);
  } else {
    object.SetActive(false);
  }
  if (CustomerCount* count = Spawner()) count->SubCustomerCount();
}

CustomerCount* Exit::Spawner() {
  // The search runs only when no usable spawner is kept.
  if (auto* kept = dynamic_cast<CustomerCount*>(spawner.Get())) return kept;
  CustomerCount* found = App().FindObjectOfType<CustomerCount>();
  spawner = dynamic_cast<Engine::Component*>(found);
  return found;
}

}  // namespace Tavrin
