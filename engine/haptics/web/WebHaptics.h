#pragma once
// Vibration through the browser (navigator.vibrate, emscripten only): each preset buzzes for its
// duration. The browser API has no strength, so the motors' strengths only decide whether a
// preset buzzes at all. Silent where the browser has no vibration (desktops, iPhones).
#include "engine/haptics/Haptics.h"

namespace Engine {

class WebHaptics final : public Haptics {
 protected:
  void Rumble(const HapticPreset& preset) override;
};

}  // namespace Engine
