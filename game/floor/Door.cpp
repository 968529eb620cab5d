/*
 * Turns trigger events on a doorway into swing animations. One flag tells whether the door is
 * open, and another remembers the opener's side. While it is open, further arrivals are ignored,
 * so they cannot restart the swing or change that side.
 */
#include "game/floor/Door.h"

#include "engine/physics/Collider.h"
#include "game/floor/FloorAgents.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

namespace {

FloorAgent* AgentOf(Engine::Collider& body) { return body.GetComponentInParent<FloorAgent>(); }

/// The player, when it is steering (a player pushed through the doorway opens nothing).
PlayerController* SteeringPlayerOf(Engine::Collider& body) {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!flow || !flow->IsOnJoyStick()) return nullptr;
  return body.GetComponentInParent<PlayerController>();
}

}  // namespace

void Door::OnTriggerEnter(Engine::Collider& other) {
  if (isOpen) return;
  if (const FloorAgent* agent = AgentOf(other)) OpenDoor(agent->IsInOffice());
  if (const PlayerController* player = SteeringPlayerOf(other)) OpenDoor(player->IsInOffice());
}

void Door::OnTriggerExit(Engine::Collider& other) {
  if (!isOpen) return;
  if (AgentOf(other)) CloseDoor();
  if (SteeringPlayerOf(other)) CloseDoor();
}

void Door::OpenDoor(bool inOffice) {
  // Stored because CloseDoor needs it later: an opener from the office gets OpenInOut and then
  // CloseInOut, so the leaf returns from the side it swung to.
  isOnOffice = inOffice;
  Play(isOnOffice ? OpenInOut : OpenOutIn);
  isOpen = true;
}

void Door::CloseDoor() {
  Play(isOnOffice ? CloseInOut : CloseOutIn);
  isOpen = false;
}

void Door::Play(std::string_view state) {
  // Without an animation player the flags still change, so the door's logic works unanimated.
  if (AnimationPlayer* player = animationPlayer.Get()) player->Play(state, false);
}

}  // namespace Tavrin
