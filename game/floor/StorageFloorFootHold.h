#pragma once
// The floor of the stock area: standing on it brings out the cart (only while the hands are
// empty), leaving it puts the cart away (only once nothing is carried). The player uses it like
// every pad (start delay, then one action per interval); production staff each have their own
// stay: an agent on the floor gets its cart as soon as its hands are empty, and leaving puts only
// that agent's cart away.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/floor/FootHold.h"
#include "game/floor/StockAreaAgents.h"

namespace Tavrin {

class StorageFloorFootHold : public FootHold {
 public:
  /// Production staff standing on the floor now.
  int32_t StaffOnFloor() const;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
  void OnInvoke() override;
  void OnExit() override;

 private:
  /// The production agent of a body tagged "Staff", or nullptr.
  static Engine::Component* StaffOf(Engine::Collider& body);

  std::vector<Engine::Ref<Engine::Component>> staffOnFloor;  ///< Each implements StockCartCarrier.
};

}  // namespace Tavrin
