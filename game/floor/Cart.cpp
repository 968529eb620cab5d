/*
 * Picks which authored place layout of a push cart is shown and hands out the nodes where carried
 * items go. Init hides the layouts, activates one and keeps it in curLevel; GetObjectTransform
 * then passes the request on to that layout, which checks the slot index and resolves the node.
 */
#include "game/floor/Cart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

Engine::Transform* CartLevel::GetTargetTrans(int32_t index) const {
  if (index < 0 || index >= MaxCount()) return nullptr;
  const CartObject* slot = cartObjectList[static_cast<size_t>(index)].Get();
  return slot ? &slot->GetTransform() : nullptr;
}

Engine::Transform* CartLevel::GetTargetTrans(int32_t cartObjectIndex, int32_t miniChocoIndex) const {
  if (cartObjectIndex < 0 || cartObjectIndex >= MaxCount()) return nullptr;
  const CartObject* slot = cartObjectList[static_cast<size_t>(cartObjectIndex)].Get();
  return slot ? slot->GetMiniTrans(miniChocoIndex) : nullptr;
}

void Cart::Init() {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  // Without a flow manager the cart falls back to carrying level 0, the first layout.
  Init(flow ? flow->PlayerStackLevel() : 0);
}

void Cart::Init(int32_t stackLevel) {
  for (const auto& level : levelObject) {
    if (CartLevel* layout = level.Get()) layout->GetGameObject().SetActive(false);
  }
  curLevel = nullptr;
  if (levelObject.empty()) {
    Engine::Log::Error("Cart {0} has no layout for carrying level {1}", GetGameObject().Name(), stackLevel);
    return;
  }
  const int32_t last = static_cast<int32_t>(levelObject.size()) - 1;
  // With three layouts last is 2, so level 5 shows layout 2 and level -1 shows layout 0; an empty
  // list has returned above, as last would then be -1.
  const int32_t shown = Engine::Mathf::Clamp(stackLevel, 0, last);
  if (shown != stackLevel) {
    Engine::Log::Error("Cart {0} has no layout for carrying level {1}; layout {2} is shown", GetGameObject().Name(),
                       stackLevel, shown);
  }
  curLevel = levelObject[static_cast<size_t>(shown)];
  if (CartLevel* layout = curLevel.Get()) layout->GetGameObject().SetActive(true);
}

Engine::Transform* Cart::GetObjectTransform(int32_t index, bool isMiniChoco, int32_t miniChocoCount) const {
  const CartLevel* layout = curLevel.Get();
  if (!layout) return nullptr;
  return isMiniChoco ? layout->GetTargetTrans(index, miniChocoCount) : layout->GetTargetTrans(index);
}

}  // namespace Tavrin
