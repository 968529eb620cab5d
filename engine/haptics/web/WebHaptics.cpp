#include "engine/haptics/web/WebHaptics.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Browsers refuse vibration before the first touch; the call then does nothing, as wanted.
EM_JS(void, VibrateInBrowser, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

void WebHaptics::Rumble(const HapticPreset& preset) {
  if (std::max(preset.lowFrequency, preset.highFrequency) <= 0.0f || preset.duration <= 0.0f) return;
  VibrateInBrowser(static_cast<int>(std::lround(preset.duration * 1000.0f)));
}

}  // namespace Engine
