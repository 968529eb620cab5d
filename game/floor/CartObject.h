#pragma once
// One slot of a cart layout (or of a hand slot): the places of the items of one bundle.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Tavrin {

class CartObject : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::Transform>> miniTransList;  ///< Authored places, in filling order.

  /// Place index, or nullptr when the index is out of range (or the place is gone).
  Engine::Transform* GetMiniTrans(int32_t index) const;
};

}  // namespace Tavrin
