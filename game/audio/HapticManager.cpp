/*
 * Passes vibration presets to the haptics service while the switch is on, looking the service up
 * on each request and logging its absence once.
 */
#include "game/audio/HapticManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"

namespace Tavrin {

Engine::Haptics* HapticManager::Haptics() const {
  Engine::Haptics* haptics = App().Services().Find<Engine::Haptics>();
  if (!haptics && !reportedMissingHaptics) {
    reportedMissingHaptics = true;
    Engine::Log::Error("HapticManager: no haptics service is installed; vibration stays off");
  }
  return haptics;
}

void HapticManager::Vibrate() { Vibrate(preset); }

void HapticManager::Vibrate(std::string_view presetType) {
  // Tested before the lookup, so a missing service goes unreported while vibration is off.
  if (!isOnHaptic) return;
  if (Engine::Haptics* haptics = Haptics()) haptics->Play(presetType);
}

}  // namespace Tavrin
