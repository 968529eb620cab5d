#include "game/floor/StorageFloorFootHold.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/Const.h"
#include "game/floor/Cart.h"  // PlayerController.h reads its Cart inline.
#include "game/player/PlayerController.h"

namespace Tavrin {

StockCartCarrier* StorageFloorFootHold::ProductionAI() const {
  return dynamic_cast<StockCartCarrier*>(productionAI.Get());
}

bool StorageFloorFootHold::ReturnTrigger(Engine::Collider& other) {
  const Engine::GameObject& body = other.GetGameObject();
  if (body.CompareTag(Const::Key::Player)) {
    player = FindOnBody<PlayerController>(other);
    return false;
  }
  if (body.CompareTag(Const::Tag::Staff)) {
    productionAI = dynamic_cast<Engine::Component*>(FindOnBody<StockCartCarrier>(other));
    return false;
  }
  return true;
}

void StorageFloorFootHold::OnEnter() { FootHold::OnEnter(); }

void StorageFloorFootHold::OnInvoke() {
  FootHold::OnInvoke();
  if (PlayerController* standing = player.Get(); standing && !standing->IsCartShown()) standing->CartOnOff(true);
  if (StockCartCarrier* agent = ProductionAI(); agent && !agent->IsCartShown()) agent->CartOnOff(true);
}

void StorageFloorFootHold::OnExit() {
  if (PlayerController* standing = player.Get()) standing->CartOnOff(false);
  if (StockCartCarrier* agent = ProductionAI()) agent->CartOnOff(false);
  FootHold::OnExit();
  productionAI = nullptr;
}

}  // namespace Tavrin
