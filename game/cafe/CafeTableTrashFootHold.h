#pragma once
// A cafe table's trash pad: each firing hands one trash item from the table to the player, also
// beyond the player's hand slots. A player carrying anything but trash gets none.
// - Trash beyond the hand slots sits on extra hand places ("OnHandTrans") under the player's
//   hand parent. They stay there once made and are reused by later pickups (by any trash pad),
//   so carrying trash again and again does not pile up nodes.
#include <string_view>

#include "engine/core/Object.h"
#include "game/floor/FootHold.h"

namespace Engine {
class Transform;
}

namespace Tavrin {

class CafeTable;
class PlayerController;

class CafeTableTrashFootHold : public FootHold {
 public:
  static constexpr std::string_view ExtraSlotName = "OnHandTrans";

  Engine::Ref<CafeTable> cafeTable;  ///< Authored: the table whose trash the pad hands out.

  void OnInvoke() override;

  /// The hand place for the item after the last one carried: the player's own slot, else an
  /// extra place under its hand parent (made when missing). nullptr without a hand parent.
  static Engine::Transform* NextHandPlace(PlayerController& player);
};

}  // namespace Tavrin
