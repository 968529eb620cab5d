/*
 * Awake rebuilds the list from scratch, in the order GetComponents returns the pads.
 */
#include "game/floor/FootHoldManage.h"

#include "engine/core/GameObject.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

void FootHoldManage::Awake() {
  footHolds.clear();
  for (FootHold* footHold : GetGameObject().GetComponents<FootHold>()) footHolds.emplace_back(footHold);
}

}  // namespace Tavrin
