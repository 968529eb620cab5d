#pragma once
// The pads of the goods' road: the shelf pad gives the player one item (or one bundle) per
// action, the table pad takes one item of the table's kind per action.
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

class ShelfFootHold : public FootHold {
 public:
  void OnExit() override;
  void OnInvoke() override;

 private:
  /// Pops one item from the shelf onto the player's cart and starts its flight.
  bool TakeOneToCart(PlayerController& player);
  Engine::Ref<Engine::Transform> targetTrans;
};

class TableFootHold : public FootHold {
 public:
  void OnEnter() override;
  void OnExit() override;
  void OnInvoke() override;

 private:
  Engine::Vector3 targetPos;
  Engine::Vector3 targetRot;
};

}  // namespace Tavrin
