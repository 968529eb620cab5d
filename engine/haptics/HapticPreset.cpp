/*
 * Builds the preset table on the first call and returns that same list afterwards; Heavy, for
 * example, runs the low motor at 0.8 for 0.08 seconds.
 */
#include "engine/haptics/HapticPreset.h"

namespace Engine {

const std::vector<HapticPreset>& DefaultHapticPresets() {
  static const std::vector<HapticPreset> presets = {
      {"Selection", 0.0f, 0.25f, 0.02f},  {"Light", 0.1f, 0.35f, 0.03f},  {"Medium", 0.35f, 0.5f, 0.05f},
      {"Heavy", 0.8f, 0.6f, 0.08f},       {"Success", 0.3f, 0.7f, 0.12f}, {"Warning", 0.6f, 0.4f, 0.15f},
      {"Failure", 0.9f, 0.3f, 0.25f},     {"Drop", 0.15f, 0.4f, 0.03f},   {"Cost_Money", 0.0f, 0.2f, 0.02f},
      {"Get_Money", 0.25f, 0.55f, 0.04f},
  };
  return presets;
}

}  // namespace Engine
