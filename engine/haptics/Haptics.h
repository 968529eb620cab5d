#pragma once
// Plays named vibration presets. Backends: SDL rumble (engine_haptics_sdl), a recording one for
// tests, a silent one. Whether vibration is wanted at all is the game's choice, made before
// calling Play.
#include <string>
#include <string_view>
#include <vector>

#include "engine/haptics/HapticPreset.h"

namespace Engine {

class Haptics {
 public:
  explicit Haptics(std::vector<HapticPreset> presets = DefaultHapticPresets());
  virtual ~Haptics() = default;

  /// Plays a preset by name; false for an unknown name (reported once per name).
  bool Play(std::string_view presetName);
  /// Adds a preset, or replaces the one of the same name.
  void SetPreset(HapticPreset preset);
  const HapticPreset* FindPreset(std::string_view presetName) const;

 protected:
  virtual void Rumble(const HapticPreset& preset) = 0;

 private:
  std::vector<HapticPreset> presets;
  std::vector<std::string> reported;
};

/// Feels nothing: for machines without a vibrating device.
class SilentHaptics final : public Haptics {
 protected:
  void Rumble(const HapticPreset&) override {}
};

/// Remembers every preset played, in order (for tests).
class RecordingHaptics final : public Haptics {
 public:
  const std::vector<std::string>& Played() const { return played; }
  void Clear() { played.clear(); }

 protected:
  void Rumble(const HapticPreset& preset) override { played.push_back(preset.name); }

 private:
  std::vector<std::string> played;
};

}  // namespace Engine
