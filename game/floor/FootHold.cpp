/*
 * Turns trigger events into a timed action. Entering and leaving both pass ReturnTrigger, which
 * filters the body and stores the player, then reset the timers and call the matching hook. Update
 * acts only between the two, while isStayTrigger is set.
 */
#include "game/floor/FootHold.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/Const.h"
#include "game/floor/Cart.h"  // PlayerController.h reads its Cart inline.
#include "game/floor/StockAreaAgents.h"
#include "game/player/PlayerController.h"
#include "game/shell/DebugManagement.h"

namespace Tavrin {

namespace {

bool Exceeds(float timer, float wait) { return timer > wait + FootHold::WaitTolerance; }

}  // namespace

Tavrin::PlayerController* FootHold::Player() const { return player.Get(); }

void FootHold::Update() {
  if (ignoreUpdate || !isStayTrigger) return;
  const float deltaTime = GetClock().DeltaTime();
  if (!isStarted && !Exceeds(startTimer, startDelayTime)) {
    startTimer += deltaTime;
    isStarted = Exceeds(startTimer, startDelayTime);
    // The frame that ends the start wait adds nothing to the interval. At 60 frames a second the
    // 0.5 s wait ends in frame 31, and seven more frames exceed 0.1 s, hence frame 38.
    return;
  }
  invokeTimer += deltaTime;
  if (Exceeds(invokeTimer, invokeDelayTime)) {
    OnInvoke();
    invokeTimer = 0.0f;
  }
}

void FootHold::OnTriggerEnter(Engine::Collider& other) {
  if (ReturnTrigger(other)) return;
  ResetTimer();
  OnEnter();
  isStayTrigger = true;
}

void FootHold::OnTriggerExit(Engine::Collider& other) {
  if (ReturnTrigger(other)) return;
  ResetTimer();
  OnExit();
  isStayTrigger = false;
}

void FootHold::OnEnter() { DebugManagement::Debug("{0} : {1} - OnEnter", ToString(targetData), TypeName()); }

void FootHold::OnExit() {
  DebugManagement::Debug("{0} : {1} - OnExit", ToString(targetData), TypeName());
  player = nullptr;
}

void FootHold::OnInvoke() { DebugManagement::Debug("{0} - OnInvoke", TypeName()); }

void FootHold::OnComplete() { DebugManagement::Debug("{0} - OnComplete", TypeName()); }

bool FootHold::ReturnTrigger(Engine::Collider& other) {
  if (!other.GetGameObject().CompareTag(Const::Key::Player)) return true;
  // Also runs on exit, so an OnExit override can still use the player until it calls the base,
  // which clears it.
  player = FindOnBody<PlayerController>(other);
  return false;
}

void FootHold::ResetTimer() {
  isStarted = false;
  startTimer = 0.0f;
  invokeTimer = 0.0f;
}

}  // namespace Tavrin
