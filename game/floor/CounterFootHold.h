#pragma once
// The counter's pad: the player standing on it staffs the counter; a cashier arriving on it
// staffs the counter for good and turns towards it.
#include "engine/core/Object.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

class Counter;

class CounterFootHold : public FootHold {
 public:
  Engine::Ref<Tavrin::Counter> counter;  ///< Authored.

  /// Accepts the player (when its controller is found) and any body tagged "Casher".
  bool ReturnTrigger(Engine::Collider& other) override;
  void OnEnter() override;
  void OnExit() override;
};

}  // namespace Tavrin
