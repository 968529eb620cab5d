#pragma once
// A named vibration: how strong each rumble motor runs and for how long.
#include <string>
#include <vector>

namespace Engine {

struct HapticPreset {
  std::string name;
  float lowFrequency = 0.0f;   ///< Strength of the heavy (low-frequency) motor. [Limit: 0..1]
  float highFrequency = 0.0f;  ///< Strength of the light (high-frequency) motor. [Limit: 0..1]
  float duration = 0.0f;       ///< Seconds. [Limit: > 0]
};

/// The presets every Haptics starts with: general ones ("Selection", "Light", "Medium", "Heavy",
/// "Success", "Warning", "Failure") and the game's ("Drop", "Cost_Money", "Get_Money").
const std::vector<HapticPreset>& DefaultHapticPresets();

}  // namespace Engine
