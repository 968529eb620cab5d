#pragma once
// The volume at the store's way out: a customer entering it is cleared, goes back to the pool
// under "Customer" and no longer counts as in the store.
// - The spawner's count is looked up once and kept (every customer leaves through here).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Collider;
}

namespace Tavrin {

class CustomerCount;

class Exit : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  CustomerCount* Spawner();
  Engine::Ref<Engine::Component> spawner;  ///< The component that counts the customers.
};

}  // namespace Tavrin
