// Whether the window has a display to appear on, before SDL starts and after it chose a driver.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DisplayCheck.h"

using namespace Engine::Platform;

namespace {

TEST(DisplayCheckTest, AWindowIsTriedWhenADisplayOrADriverIsNamed) {
  struct Case {
    const char* name;
    DisplayEnvironment environment;
    bool refused;
  };
  // The environment fields are, in order, the requested driver, the X display and the Wayland
  // display. One filled field of the three is enough for the window to be tried.
  const Case cases[] = {
      {"X display", {"", ":0", ""}, false},
      {"Wayland display", {"", "", "wayland-0"}, false},
      {"a driver asked for", {"offscreen", "", ""}, false},
      {"nothing", {"", "", ""}, true},
  };
  // MissingDisplay returns an empty string when there is no objection, so a non-empty result
  // counts as a refusal.
  for (const Case& c : cases) EXPECT_EQ(!MissingDisplay(c.environment).empty(), c.refused) << c.name;
  EXPECT_EQ(MissingDisplay({}),
            "No display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set): start the game in a desktop "
            "session, or set SDL_VIDEODRIVER=offscreen to run it without a window");
}

// The x11 hint appears only for an X display with no Wayland display beside it and no driver
// requested. In the other cases the empty hint leaves the choice alone.
TEST(DisplayCheckTest, OnlyAnXDisplayKeepsSdlOffWayland) {
  EXPECT_EQ(VideoDriverHint({"", ":0", ""}), "x11");
  EXPECT_EQ(VideoDriverHint({"", ":0", "wayland-0"}), "");
  EXPECT_EQ(VideoDriverHint({"", "", "wayland-0"}), "");
  EXPECT_EQ(VideoDriverHint({"kmsdrm", ":0", ""}), "");
}

TEST(DisplayCheckTest, AHeadlessDriverIsRefusedUnlessItWasAskedFor) {
  struct Case {
    const char* name;
    DisplayEnvironment environment;
    const char* driverInUse;
    bool refused;
  };
  // The same driver in use, offscreen, passes in one row and is refused in another: what decides
  // is whether the environment's first field asked for it.
  const Case cases[] = {
      {"x11 on a display", {"", ":0", ""}, "x11", false},
      {"offscreen asked for", {"offscreen", "", ""}, "offscreen", false},
      {"offscreen by SDL's own choice", {"", ":7", ""}, "offscreen", true},
      {"dummy by SDL's own choice", {"", "", "wayland-1"}, "dummy", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUnaskedHeadlessDriver(c.environment, c.driverInUse), c.refused) << c.name;
  EXPECT_EQ(UnreachableDisplay({"", ":7", ""}, "x11 not available"),
            "Cannot open a window on display ':7' (x11 not available): check that the display is running and "
            "reachable, or set SDL_VIDEODRIVER=offscreen to run it without a window");
}

}  // namespace
