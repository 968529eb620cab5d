#pragma once
// The game's window and its OpenGL ES 3.0 context (SDL inside). Portrait by default, resizable,
// high-DPI aware: the drawable (pixel) size may be larger than the window size (points).
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine::Platform {

struct WindowOptions {
  std::string title = "Tavrin";
  int32_t width = 540;   ///< Window size in points. [Limit: >= 1]
  int32_t height = 960;
  bool vsync = true;     ///< Asked for; kept off where the driver has none.
  bool fullscreen = false;  ///< Opens fullscreen on the desktop's resolution (F11 switches back).
  /// A PNG the desktop shows for the window (title bar, task switcher); empty leaves SDL's own.
  std::string iconFile;
};

class Window {
 public:
  /// Opens the window and makes its GL ES 3.0 context current; nullptr (and an error line) when
  /// SDL's video or the context cannot be had. SDL's video must be initialised.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Size in pixels of what GL draws to.
  void DrawableSize(int32_t& width, int32_t& height) const;
  /// Size in points, as mouse positions are reported.
  void WindowSize(int32_t& width, int32_t& height) const;
  void ToggleFullscreen();
  bool IsFullscreen() const { return fullscreen; }
  bool HasVsync() const { return vsync; }
  /// Shows the frame drawn since the last call.
  void Present();
  /// SDL's id of the window (events name it).
  uint32_t Id() const;

 private:
  Window(SDL_Window* window, void* context, bool vsync, bool fullscreen);
  SDL_Window* window;
  void* context;
  bool vsync;
  bool fullscreen = false;
};

}  // namespace Engine::Platform
