/*
 * Looks up one place of a slot by index, giving nullptr outside the list.
 */
#include "game/floor/CartObject.h"

namespace Tavrin {

Engine::Transform* CartObject::GetMiniTrans(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= miniTransList.size()) return nullptr;
  return miniTransList[static_cast<size_t>(index)].Get();
}

}  // namespace Tavrin
