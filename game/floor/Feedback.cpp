/*
 * Looks up the sound and haptics managers separately on each call, so a missing one silences only
 * its own half.
 */
#include "game/floor/Feedback.h"

#include "game/audio/GlobalSoundManager.h"
#include "game/audio/HapticManager.h"
#include "game/shell/GlobalManagerTable.h"

namespace Tavrin {

void PlayFeedback(std::string_view soundKey) {
  if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->PlaySFX(soundKey, 1.0f, 1.0f, false);
  if (auto* haptics = GlobalManagerTable::HapticManager()) haptics->Vibrate();
}

}  // namespace Tavrin
