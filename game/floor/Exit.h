#pragma once
// The volume at the store's way out: a customer entering it is cleared, goes back to the pool
// under "Customer" and no longer counts as in the store.
#include "engine/core/Component.h"

namespace Engine {
class Collider;
}

namespace Tavrin {

class Exit : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Tavrin
