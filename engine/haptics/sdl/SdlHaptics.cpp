/*
 * Keeps at most one SDL device open between calls, a game controller or a haptic device. Rumble
 * drops a detached controller, searches when nothing is open, then sends the preset to whatever is
 * held. The constructor starts the SDL subsystems; if that fails, Rumble does nothing.
 */
#include "engine/haptics/sdl/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr uint64_t SearchInterval = 1000;  ///< Milliseconds between searches for a device.

// Clamps before scaling so the cast cannot wrap: 0.5 gives 32767.5, which rounds to 32768.
Uint16 MotorStrength(float level) { return static_cast<Uint16>(std::lround(std::clamp(level, 0.0f, 1.0f) * 0xFFFF)); }

// A zero or negative duration still gives 1 ms.
Uint32 Milliseconds(float seconds) { return static_cast<Uint32>(std::max(1L, std::lround(seconds * 1000.0f))); }

}  // namespace

SdlHaptics::SdlHaptics() { subsystemsUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0; }

SdlHaptics::~SdlHaptics() {
  // Devices must be closed while their subsystems are still up.
  Close();
  if (subsystemsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void SdlHaptics::Close() {
  if (controller) SDL_GameControllerClose(controller);
  if (haptic) SDL_HapticClose(haptic);
  controller = nullptr;
  haptic = nullptr;
}

void SdlHaptics::FindDevice() {
  const uint64_t now = SDL_GetTicks64();
  // Without searched, the initial lastSearch of 0 would block searching during SDL's first second.
  if (searched && now - lastSearch < SearchInterval) return;
  searched = true;
  lastSearch = now;
  for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* candidate = SDL_GameControllerOpen(i);
    if (candidate && SDL_GameControllerHasRumble(candidate)) {
      controller = candidate;
    } else if (candidate) {
      SDL_GameControllerClose(candidate);
    }
  }
  if (!controller && SDL_NumHaptics() > 0) {
    haptic = SDL_HapticOpen(0);
    if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
      // Letting go here keeps HasDevice false, so a later Rumble can search again.
      SDL_HapticClose(haptic);
      haptic = nullptr;
    }
  }
}

void SdlHaptics::Rumble(const HapticPreset& preset) {
  if (!subsystemsUp) return;
  if (controller && !SDL_GameControllerGetAttached(controller)) Close();
  if (!HasDevice()) FindDevice();
  const Uint32 length = Milliseconds(preset.duration);
  if (controller) {
    SDL_GameControllerRumble(controller, MotorStrength(preset.lowFrequency), MotorStrength(preset.highFrequency),
                             length);
  } else if (haptic) {
    // This call takes a single strength, so the stronger motor decides.
    SDL_HapticRumblePlay(haptic, std::max(preset.lowFrequency, preset.highFrequency), length);
  }
}

}  // namespace Engine
