/*
 * Finds a usable toilet by scanning the list in order, passing over entries whose toilet is gone.
 */
#include "game/agents/ToiletManager.h"

namespace Tavrin {

bool ToiletManager::GetCanUseToilet(Toilet*& toilet) const {
  for (const auto& entry : toilets) {
    Toilet* candidate = entry.Get();
    if (candidate && candidate->CanUse()) {
      toilet = candidate;
      return true;
    }
  }
  toilet = nullptr;
  return false;
}

}  // namespace Tavrin
