#pragma once
// One carrying slot in the hands: where a single item sits, and the places of a bundle.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/floor/CartObject.h"

namespace Tavrin {

class OnHandObject : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> standardObjectTrans;  ///< Where one single-kind item sits.
  Engine::Ref<CartObject> miniTrans;                   ///< The places of the items of one bundle.

  /// For a bundle kind place index of the bundle, else the single item's place; nullptr when
  /// there is no such place.
  Engine::Transform* GetTargetTrans(bool isMiniChoco, int32_t index) const {
    if (isMiniChoco) {
      const CartObject* places = miniTrans.Get();
      return places ? places->GetMiniTrans(index) : nullptr;
    }
    return standardObjectTrans.Get();
  }
};

}  // namespace Tavrin
