/*
 * Tracks the production staff standing on the stock area floor and shows or hides carts for them
 * and for the player. Staff bypass the pad's delay: a trigger entry puts the agent in
 * staffOnFloor, Update asks for its cart on each run until it is shown, and the exit puts it away.
 * The player goes through FootHold instead, with the cart brought out in OnInvoke and put away in
 * OnExit.
 */
#include "game/floor/StorageFloorFootHold.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/data/Const.h"
#include "game/floor/Cart.h"  // PlayerController.h reads its Cart inline.
#include "game/player/PlayerController.h"

namespace Tavrin {

namespace {
constexpr size_t kStaffReserve = 8;  ///< Staff on the floor at once without allocating.

// The list holds agents as engine components, so the cart interface is reached by a cast, which
// gives nullptr for an empty reference.
StockCartCarrier* Carrier(const Engine::Ref<Engine::Component>& agent) {
  return dynamic_cast<StockCartCarrier*>(agent.Get());
}
}  // namespace

void StorageFloorFootHold::Awake() { staffOnFloor.reserve(kStaffReserve); }

// Inactive agents are skipped here as well, because Update drops them only on its next run.
int32_t StorageFloorFootHold::StaffOnFloor() const {
  return static_cast<int32_t>(std::count_if(staffOnFloor.begin(), staffOnFloor.end(), [](const auto& agent) {
    return agent && agent->GetGameObject().ActiveInHierarchy();
  }));
}

Engine::Component* StorageFloorFootHold::StaffOf(Engine::Collider& body) {
  if (!body.GetGameObject().CompareTag(Const::Tag::Staff)) return nullptr;
  return dynamic_cast<Engine::Component*>(FindOnBody<StockCartCarrier>(body));
}

void StorageFloorFootHold::OnTriggerEnter(Engine::Collider& other) {
  if (Engine::Component* agent = StaffOf(other)) {
    // A second entry by a listed agent adds nothing, so StaffOnFloor counts it once.
    if (std::find(staffOnFloor.begin(), staffOnFloor.end(), agent) == staffOnFloor.end()) {
      staffOnFloor.emplace_back(agent);
    }
    return;
  }
  FootHold::OnTriggerEnter(other);
}

void StorageFloorFootHold::OnTriggerExit(Engine::Collider& other) {
  if (Engine::Component* agent = StaffOf(other)) {
    if (auto* carrier = dynamic_cast<StockCartCarrier*>(agent)) carrier->CartOnOff(false);
    // Empty references are swept out together with the leaving agent.
    std::erase_if(staffOnFloor, [agent](const auto& known) { return known == agent || !known; });
    return;
  }
  FootHold::OnTriggerExit(other);
}

void StorageFloorFootHold::Update() {
  FootHold::Update();
  // Agents deactivated on the floor (fired into the pool) leave no exit behind.
  std::erase_if(staffOnFloor, [](const auto& agent) { return !agent || !agent->GetGameObject().ActiveInHierarchy(); });
  // Asked again on each Update, since an agent with full hands gets its cart only once they are
  // empty.
  for (const auto& agent : staffOnFloor) {
    if (StockCartCarrier* carrier = Carrier(agent); carrier && !carrier->IsCartShown()) carrier->CartOnOff(true);
  }
}

void StorageFloorFootHold::OnInvoke() {
  FootHold::OnInvoke();
  if (PlayerController* standing = player.Get(); standing && !standing->IsCartShown()) standing->CartOnOff(true);
}

void StorageFloorFootHold::OnExit() {
  // The cart goes before the base exit, while player is still as the pad left it.
  if (PlayerController* standing = player.Get()) standing->CartOnOff(false);
  FootHold::OnExit();
}

}  // namespace Tavrin
