/*
 * Turns trigger contacts into the player's in-office flag: entering sets it and leaving clears it.
 * Bodies without the player tag are dropped before the component lookup, and a tagged body without
 * a PlayerController changes nothing.
 */
#include "game/floor/OfficeGround.h"

#include "engine/physics/Collider.h"
#include "game/data/Const.h"
#include "game/player/PlayerController.h"

namespace Tavrin {

namespace {

PlayerController* PlayerOf(Engine::Collider& body) {
  if (!body.GetGameObject().CompareTag(Const::Key::Player)) return nullptr;
  return body.GetComponentInParent<PlayerController>();
}

}  // namespace

void OfficeGround::OnTriggerEnter(Engine::Collider& other) {
  if (PlayerController* player = PlayerOf(other)) player->SetIsInOffice(true);
}

void OfficeGround::OnTriggerExit(Engine::Collider& other) {
  if (PlayerController* player = PlayerOf(other)) player->SetIsInOffice(false);
}

}  // namespace Tavrin
