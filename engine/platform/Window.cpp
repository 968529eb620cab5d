/*
 * Open builds the SDL window, its icon and its OpenGL ES context in turn, and hands back a Window
 * that owns the window and the context, or null after logging the error. The other methods are
 * thin calls on that pair, apart from ToggleFullscreen, which also keeps a flag in step with SDL.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <stb/stb_image.h>

#include "engine/core/Log.h"

namespace Engine::Platform {

namespace {

/// Gives the window the icon in file; an error line when the file cannot be read.
void SetIcon(SDL_Window* window, const std::string& file) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The last argument forces four channels whatever the file holds, which the RGBA32 format and
  // the row size of width * 4 bytes below depend on.
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Error("Cannot read the window icon {0}: {1}", file, stbi_failure_reason());
    return;
  }
  // The surface borrows these pixels without copying them, so they are freed only after the
  // surface is gone.
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  stbi_image_free(pixels);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The size is also the one the window returns to when fullscreen is switched off.
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width > 0 ? options.width : 1, options.height > 0 ? options.height : 1,
                                        flags);
  if (!window) {
    Log::Error("Cannot open the window: {0}", SDL_GetError());
    return nullptr;
  }
  if (!options.iconFile.empty()) SetIcon(window, options.iconFile);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Log::Error("Cannot create an OpenGL ES 3.0 context: {0}", SDL_GetError());
    // No Window object exists yet to clean up, so the SDL window must be destroyed by hand.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  bool vsync = false;
  // vsync records what the driver accepted, not what was asked for; if the request fails, the
  // interval is set to 0 explicitly.
  if (options.vsync) vsync = SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync) SDL_GL_SetSwapInterval(0);
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so the whole mask is
  // compared instead of testing for a nonzero result.
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  return std::unique_ptr<Window>(new Window(window, context, vsync, fullscreen));
}

Window::Window(SDL_Window* window_, void* context_, bool vsync_, bool fullscreen_)
    : window(window_), context(context_), vsync(vsync_), fullscreen(fullscreen_) {}

Window::~Window() {
  // The context goes first, while the window it was created for still exists.
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
  SDL_DestroyWindow(window);
}

void Window::DrawableSize(int32_t& width, int32_t& height) const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  width = w;
  height = h;
}

void Window::WindowSize(int32_t& width, int32_t& height) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  width = w;
  height = h;
}

void Window::ToggleFullscreen() {
  const bool wanted = !fullscreen;
  if (SDL_SetWindowFullscreen(window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error("Cannot switch fullscreen {0}: {1}", wanted ? "on" : "off", SDL_GetError());
    return;
  }
  // Reached only on success, so after a failed switch the next call tries the same change again.
  fullscreen = wanted;
}

void Window::Present() { SDL_GL_SwapWindow(window); }

uint32_t Window::Id() const { return SDL_GetWindowID(window); }

}  // namespace Engine::Platform
