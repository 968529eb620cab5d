#pragma once
// Base of every floor pad: a trigger volume that recognises who stepped on it, waits a start
// delay, then acts at a fixed interval while the body stays on it. Leaving stops and resets it.
// - Both waits must be exceeded, not just met: at 60 frames a second with 0.5 s / 0.1 s the first
//   action comes in the 38th frame on the pad, then one every 7 frames, at most one per frame;
//   the time beyond an interval is dropped. A wait counts as exceeded once the timer is more
//   than WaitTolerance over it, so frame times that add up to the wait exactly (30 frames of
//   1/60 s for 0.5 s) do not exceed it through float rounding.
// - The pad counts no bodies: one accepted body leaving ends the activity even if another stays.
// - A body deactivated or destroyed on the pad produces no exit (see PhysicsWorld.h): the pad
//   keeps acting with a player that reads as nothing, which every action checks.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/Enumerations.h"

namespace Engine {
class Collider;
}

namespace Tavrin {

class PlayerController;
class Storage;

class FootHold : public Engine::Component {
 public:
  // Authored.
  bool ignoreUpdate = false;                  ///< The pad never acts (entry and exit still run).
  ChocoType targetData = ChocoType::Dulcett;  ///< The item kind the pad deals with.
  Engine::Ref<Tavrin::Storage> storage;       ///< The storage served, for pads that move stock.
  float startDelayTime = 0.0f;                ///< Wait after entering before the first cycle. [s]
  float invokeDelayTime = 0.0f;               ///< Interval between actions. [s]
  bool isEnter = false;                       ///< Carried for subclasses; the base never reads it.

  static constexpr float WaitTolerance = 1e-4f;  ///< Rounding slack of the waits. [s]

  ChocoType TargetData() const { return targetData; }
  // Read-only views (pads that derive from this one, the pad's glow, tests).
  Tavrin::PlayerController* Player() const;
  bool IsStayTrigger() const { return isStayTrigger; }
  bool IsStarted() const { return isStarted; }
  float StartTimer() const { return startTimer; }
  float InvokeTimer() const { return invokeTimer; }

  /// The per-frame step: the start wait, then one action per exceeded interval.
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  virtual void OnEnter();
  /// Clears the player.
  virtual void OnExit();
  /// The pad's action; every override calls the base first.
  virtual void OnInvoke();
  virtual void OnComplete();
  /// True when the body is ignored. The base accepts only bodies tagged "Player" and keeps their
  /// PlayerController (found on the body or its ancestors; nothing when there is none).
  virtual bool ReturnTrigger(Engine::Collider& other);

  void ResetTimer();

 protected:
  float startTimer = 0.0f;   ///< Time spent in the start wait. [s]
  float invokeTimer = 0.0f;  ///< Time since the last action. [s]
  bool isStarted = false;
  bool isStayTrigger = false;
  Engine::Ref<Tavrin::PlayerController> player;
};

}  // namespace Tavrin
