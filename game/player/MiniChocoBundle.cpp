/*
 * Reads the configured bundle size on each call: Size silently turns anything below 1 into 1, so
 * -3 gives 1 and 4 stays 4, while CheckConfigured logs such a value.
 */
#include "game/player/MiniChocoBundle.h"

#include "engine/core/Log.h"
#include "game/data/PlayData.h"

namespace Tavrin::MiniChocoBundle {

int32_t Size() {
  const int32_t configured = Data::PlayData::MiniChocoData::BundleCount();
  return configured > 0 ? configured : 1;
}

bool CheckConfigured() {
  const int32_t configured = Data::PlayData::MiniChocoData::BundleCount();
  if (configured > 0) return true;
  Engine::Log::Error("The bundle size bundleCount is {0}; it must be at least 1, so bundles of 1 are carried",
                     configured);
  return false;
}

}  // namespace Tavrin::MiniChocoBundle
