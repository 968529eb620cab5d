/*
 * Filters the bodies touching the counter's pad and reports staffing to the Counter. A true answer
 * from ReturnTrigger turns a body away. The player staffs the counter between OnEnter and OnExit,
 * while a cashier switches it to auto cash from within the filter itself.
 */
#include "game/floor/CounterFootHold.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/FloorAgents.h"
#include "game/player/PlayerController.h"

namespace Tavrin {

bool CounterFootHold::ReturnTrigger(Engine::Collider& other) {
  const Engine::GameObject& body = other.GetGameObject();
  if (body.CompareTag(Const::Key::Player)) {
    // The base call runs first because the answer depends on player being set; without a
    // controller the body is turned away.
    FootHold::ReturnTrigger(other);
    return !player;
  }
  if (body.CompareTag(Const::Tag::Casher)) {
    if (Counter* served = counter.Get()) {
      if (auto* cashier = other.GetComponentInParent<CounterCashier>()) cashier->LookAtCounter(*served);
      served->SetAutoCash();
    }
    return false;
  }
  return true;
}

void CounterFootHold::OnEnter() {
  FootHold::OnEnter();
  if (Counter* served = counter.Get()) served->SetIsPlayerOnCounter(true);
}

void CounterFootHold::OnExit() {
  FootHold::OnExit();
  if (Counter* served = counter.Get()) served->SetIsPlayerOnCounter(false);
}

}  // namespace Tavrin
