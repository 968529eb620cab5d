#pragma once
// An offscreen window with a GL ES 3.0 context for render tests. Uses SDL's offscreen video
// driver unless another one is asked for, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace Engine::Testing {

class GlTestContext {
 public:
  GlTestContext(int32_t width, int32_t height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
      static const std::string runtime = std::filesystem::temp_directory_path().string();
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      failure = std::string("SDL video is not available: ") + SDL_GetError();
      return;
    }
    videoStarted = true;
    Platform::WindowOptions options;
    options.title = "render test";
    options.width = width;
    options.height = height;
    options.vsync = false;
    window = Platform::Window::Open(options);
    if (!window) failure = std::string("no GL ES 3.0 context: ") + SDL_GetError();
  }
  ~GlTestContext() {
    window.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  /// Empty when the context works; otherwise why not (the reason to skip).
  const std::string& Failure() const { return failure; }
  void DrawableSize(int32_t& width, int32_t& height) const { window->DrawableSize(width, height); }

 private:
  std::unique_ptr<Platform::Window> window;
  std::string failure;
  bool videoStarted = false;
};

/// The repository's assets folder (the tests run with TAVRIN_SOURCE_DIR set).
inline std::string AssetDirectory() {
  const char* source = std::getenv("TAVRIN_SOURCE_DIR");
  return std::string(source ? source : TAVRIN_TEST_SOURCE_DIR) + "/assets";
}

}  // namespace Engine::Testing
