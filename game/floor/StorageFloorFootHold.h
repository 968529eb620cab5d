#pragma once
// The floor of the stock area: standing on it brings out the cart (only while the hands are
// empty), leaving it puts the cart away (only once nothing is carried). Accepts the player and
// production staff; like every pad it counts no bodies, so either one leaving ends its activity.
#include "engine/core/Object.h"
#include "game/floor/FootHold.h"
#include "game/floor/StockAreaAgents.h"

namespace Tavrin {

class StorageFloorFootHold : public FootHold {
 public:
  /// The production agent on the pad, or nullptr.
  StockCartCarrier* ProductionAI() const;

  void OnEnter() override;
  void OnExit() override;
  void OnInvoke() override;
  /// Accepts bodies tagged "Player" (keeping their PlayerController) and "Staff" (keeping their
  /// production agent).
  bool ReturnTrigger(Engine::Collider& other) override;

 private:
  Engine::Ref<Engine::Component> productionAI;  ///< Implements StockCartCarrier.
};

}  // namespace Tavrin
