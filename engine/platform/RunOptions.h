#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/Window.h"

namespace Engine::Platform {

/// How Run drives the game.
struct RunOptions {
  WindowOptions window;
  /// Assets folder: fonts in Fonts/, sprite textures by their asset path.
  std::string assetDirectory;
  /// Screenshot mode when set: run `frames` frames of a fixed 1/30 s, write the last as a PNG, exit.
  std::string screenshotPath;
  /// Frames to run before exiting; 0 runs until the window closes. [Limit: >= 0]
  int32_t frames = 0;
};

}  // namespace Engine::Platform
