/*
 * Translates entering and leaving the storage room into an in-office flag on whoever crossed its
 * boundary. Both trigger events run through SetInOffice, which picks the receiver by the body's
 * tag: the player also gets its canvas switched, a body tagged AI gets only the flag.
 */
#include "game/floor/StorageTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/Const.h"
#include "game/floor/Cart.h"  // PlayerController.h reads its Cart inline.
#include "game/floor/StockAreaAgents.h"
#include "game/player/PlayerController.h"

namespace Tavrin {

namespace {

// The flag is set, not counted, so the last event decides. A tagged body without the matching
// component is passed over.
void SetInOffice(Engine::Collider& body, bool isIn) {
  const Engine::GameObject& object = body.GetGameObject();
  if (object.CompareTag(Const::Key::Player)) {
    if (PlayerController* player = FindOnBody<PlayerController>(body)) {
      if (isIn) {
        player->CanvasOn();
      } else {
        player->CanvasOff();
      }
      player->SetIsInOffice(isIn);
    }
  } else if (object.CompareTag(Const::Tag::AI)) {
    if (StockAreaAgent* agent = FindOnBody<StockAreaAgent>(body)) agent->SetIsInOffice(isIn);
  }
}

}  // namespace

void StorageTrigger::OnTriggerEnter(Engine::Collider& other) { SetInOffice(other, true); }

void StorageTrigger::OnTriggerExit(Engine::Collider& other) { SetInOffice(other, false); }

}  // namespace Tavrin
