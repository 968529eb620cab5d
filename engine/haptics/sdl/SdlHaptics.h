#pragma once
// Vibration through SDL: the first game controller that can rumble, else the first haptic
// device; silent when there is neither. A device plugged in later is found on a later Play
// (looked for at most once a second); one unplugged is let go.
#include <cstdint>

#include "engine/haptics/Haptics.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace Engine {

class SdlHaptics final : public Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  /// A device is open right now.
  bool HasDevice() const { return controller != nullptr || haptic != nullptr; }

 protected:
  void Rumble(const HapticPreset& preset) override;

 private:
  void FindDevice();
  void Close();

  _SDL_GameController* controller = nullptr;
  _SDL_Haptic* haptic = nullptr;
  uint64_t lastSearch = 0;  ///< SDL milliseconds of the last search for a device.
  bool searched = false;
  bool subsystemsUp = false;
};

}  // namespace Engine
