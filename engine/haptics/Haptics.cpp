/*
 * Looks up vibration presets by exact name and passes the match to Rumble; true from Play means
 * only that the name was found. SetPreset replaces the preset of the same name or appends a new
 * one.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

Haptics::Haptics(std::vector<HapticPreset> presets_) : presets(std::move(presets_)) {}

bool Haptics::Play(std::string_view presetName) {
  const HapticPreset* preset = FindPreset(presetName);
  if (!preset) {
    // A missing name is logged once, however often it is played, so repeated calls do not flood
    // the log.
    if (std::find(reported.begin(), reported.end(), presetName) == reported.end()) {
      reported.emplace_back(presetName);
      Log::Error("Haptics: no vibration preset named '{0}'", presetName);
    }
    return false;
  }
  Rumble(*preset);
  return true;
}

void Haptics::SetPreset(HapticPreset preset) {
  for (HapticPreset& existing : presets) {
    if (existing.name == preset.name) {
      existing = std::move(preset);
      return;
    }
  }
  presets.push_back(std::move(preset));
}

const HapticPreset* Haptics::FindPreset(std::string_view presetName) const {
  for (const HapticPreset& preset : presets) {
    if (preset.name == presetName) return &preset;
  }
  return nullptr;
}

}  // namespace Engine
