/*
 * Judges from three environment variables whether a window can be shown, and words the messages
 * for when it cannot. FromProcess takes the snapshot; the other functions work only on the values
 * handed to them and read no environment themselves.
 */
#include "engine/platform/DisplayCheck.h"

#include <cstdlib>

#include <fmt/format.h>

namespace Engine::Platform {

namespace {

constexpr std::string_view kHowToRunHeadless = "set SDL_VIDEODRIVER=offscreen to run it without a window";

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable; it becomes empty here, so unset and set-to-empty
  // count alike.
  return value ? value : "";
}

}  // namespace

DisplayEnvironment DisplayEnvironment::FromProcess() {
  return {Variable("SDL_VIDEODRIVER"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

std::string MissingDisplay(const DisplayEnvironment& environment) {
  if (!environment.videoDriver.empty() || !environment.x11Display.empty() || !environment.waylandDisplay.empty()) {
    return {};
  }
  return fmt::format(
      "No display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set): start the game "
      "in a desktop session, or {}",
      kHowToRunHeadless);
}

std::string VideoDriverHint(const DisplayEnvironment& environment) {
  const bool onlyX = !environment.x11Display.empty() && environment.waylandDisplay.empty();
  // DISPLAY=:0 alone gives "x11"; a Wayland display or a driver the user chose makes it empty.
  return environment.videoDriver.empty() && onlyX ? "x11" : "";
}

bool IsUnaskedHeadlessDriver(const DisplayEnvironment& environment, std::string_view driverInUse) {
  return environment.videoDriver.empty() && (driverInUse == "offscreen" || driverInUse == "dummy");
}

std::string UnreachableDisplay(const DisplayEnvironment& environment, std::string_view reason) {
  // With both displays set, the message names the X one.
  const std::string_view display =
      !environment.x11Display.empty() ? environment.x11Display : environment.waylandDisplay;
  return fmt::format(
      "Cannot open a window on display '{}' ({}): check that the display is running and reachable, "
      "or {}",
      display, reason, kHowToRunHeadless);
}

}  // namespace Engine::Platform
