#pragma once
// Whether the desktop window has a display to appear on. With no X or Wayland display, SDL falls
// back by itself to its offscreen driver: the game would run, invisible, until killed. A
// headless driver is fine only when the user asked for it (SDL_VIDEODRIVER=offscreen for tests
// and pictures).
#include <string>
#include <string_view>

namespace Engine::Platform {

/// The parts of the environment that decide where SDL opens its window.
struct DisplayEnvironment {
  std::string videoDriver;     ///< $SDL_VIDEODRIVER: the driver asked for; empty lets SDL choose.
  std::string x11Display;      ///< $DISPLAY
  std::string waylandDisplay;  ///< $WAYLAND_DISPLAY

  static DisplayEnvironment FromProcess();
};

/// Before SDL's video starts: empty when a window can be tried, else the line that tells the user
/// why not and what to do.
std::string MissingDisplay(const DisplayEnvironment& environment);

/// The video drivers SDL may try (its SDL_HINT_VIDEODRIVER): "x11" when the desktop offers only
/// an X display, since SDL's Wayland attempt prints a libwayland warning there; empty leaves
/// SDL's own choice.
std::string VideoDriverHint(const DisplayEnvironment& environment);

/// Whether SDL settled on a driver that shows nothing (offscreen, dummy) although none was asked.
bool IsUnaskedHeadlessDriver(const DisplayEnvironment& environment, std::string_view driverInUse);

/// The line for the user when no window could be opened on the display; reason says what went
/// wrong, in SDL's words or ours.
std::string UnreachableDisplay(const DisplayEnvironment& environment, std::string_view reason);

}  // namespace Engine::Platform
