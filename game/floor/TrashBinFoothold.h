#pragma once
// The trash bin's pad: each action throws one item (or one bundle) the player carries, in the
// hands or in the cart, into the bin; thrown items go back to the pool.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

class InteractionObjectBase;

class TrashBinFoothold : public FootHold {
 public:
  Engine::Ref<Engine::Transform> targetTrans;  ///< Authored: the point inside the bin.

  void OnInvoke() override;

 private:
  void Throw(InteractionObjectBase& item);
};

}  // namespace Tavrin
