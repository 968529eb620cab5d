/*
 * Limits one restored number to its range and logs when that changed it.
 */
#include "game/data/RestoredValue.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tavrin {

int32_t ClampRestored(int32_t value, int32_t low, int32_t high, std::string_view recordKey, std::string_view field) {
  // std::clamp needs an upper bound that is not below the lower one; low 0 with high -1 becomes
  // the range 0..0.
  const int32_t top = std::max(low, high);
  const int32_t clamped = std::clamp(value, low, top);
  if (clamped != value) {
    Engine::Log::Error("Saved {0} {1} {2} is outside {3}..{4}; {5} is used", recordKey, field, value, low, top,
                       clamped);
  }
  return clamped;
}

}  // namespace Tavrin
