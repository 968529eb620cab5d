#pragma once
// The run-wide vibration switch: plays a preset of the run's haptics service unless vibration
// is switched off. Vibration is on after every start; the switch is not stored.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {
class Haptics;
}

namespace Tavrin {

class HapticManager : public Engine::Component {
 public:
  /// The preset Vibrate() plays, by name in the haptics service. Editor-set.
  std::string preset = "Light";

  bool IsOnHaptic() const { return isOnHaptic; }
  /// Plays preset.
  void Vibrate();
  /// Plays the named preset when vibration is on; nothing otherwise.
  void Vibrate(std::string_view presetType);
  void SetActiveHaptic(bool isActive) { isOnHaptic = isActive; }

 private:
  Engine::Haptics* Haptics() const;

  bool isOnHaptic = true;
  mutable bool reportedMissingHaptics = false;
};

}  // namespace Tavrin
