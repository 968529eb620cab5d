#include "engine/platform/Platform.h"

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/EventApply.h"
#include "engine/platform/DisplayCheck.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GlRenderer.h"

namespace Engine::Platform {

namespace {

constexpr float kScreenshotFrameSeconds = 1.0f / 30.0f;

/// SDL's video for the run; shut down when the run ends.
class SdlSession {
 public:
  SdlSession() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ours ask the game to quit and save.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
  }
  ~SdlSession() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok = false;
};

/// Why the screenshot of a --screenshot run could not be written at its end; found before the
/// run starts, so no frame is spent on a picture that cannot be saved. Empty when it can.
std::string ScreenshotFolderProblem(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code status;
  if (!std::filesystem::is_directory(folder, status)) {
    return fmt::format("Cannot write the screenshot '{}': the folder '{}' does not exist", path, folder.string());
  }
  if (access(folder.c_str(), W_OK) != 0) {
    return fmt::format("Cannot write the screenshot '{}': the folder '{}' is not writable", path, folder.string());
  }
  return {};
}

/// Whether the run can begin: its screenshot can be saved and there is a display to try. Says why
/// not in one line. Keeps SDL off drivers that cannot serve the display there is.
bool CanStart(const RunOptions& options, const DisplayEnvironment& display) {
  if (!options.screenshotPath.empty()) {
    if (const std::string problem = ScreenshotFolderProblem(options.screenshotPath); !problem.empty()) {
      Log::Error("{0}", problem);
      return false;
    }
  }
  if (const std::string missing = MissingDisplay(display); !missing.empty()) {
    Log::Error("{0}", missing);
    return false;
  }
  if (const std::string drivers = VideoDriverHint(display); !drivers.empty()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  return true;
}

/// Whether SDL's video came up on a driver that shows the window, or on the one asked for. Says
/// why not in one line.
bool VideoShowsAWindow(const SdlSession& sdl, const DisplayEnvironment& display) {
  if (!sdl.ok) {
    if (display.videoDriver.empty()) {
      Log::Error("{0}", UnreachableDisplay(display, SDL_GetError()));
    } else {
      Log::Error("Cannot start SDL video: {0}", SDL_GetError());
    }
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (IsUnaskedHeadlessDriver(display, driver ? driver : "")) {
    Log::Error("{0}", UnreachableDisplay(display, fmt::format("SDL found only its {} driver", driver)));
    return false;
  }
  return true;
}

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void ApplySleepTimeout(int32_t timeout, int32_t& applied) {
  if (timeout == applied) return;
  applied = timeout;
  if (timeout == -1) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace

int Run(Application& app, const RunOptions& options) {
  InstallQuitSignalHandlers();
  const bool screenshotMode = !options.screenshotPath.empty();
  const DisplayEnvironment display = DisplayEnvironment::FromProcess();
  if (!CanStart(options, display)) return 1;
  SdlSession sdl;
  if (!VideoShowsAWindow(sdl, display)) return 1;
  WindowOptions windowOptions = options.window;
  if (screenshotMode) windowOptions.vsync = false;  // Frames there do not wait for the display.
  std::unique_ptr<Window> window = Window::Open(windowOptions);
  if (!window) return 1;
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(GlRendererOptions::ForAssets(options.assetDirectory));
  if (!renderer) return 1;

  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) app.GetScreen().SetDpi(dpi);

  EventTranslator translator;
  FramePacer pacer;
  std::vector<PlatformEvent> events;
  events.reserve(64);
  int32_t appliedSleepTimeout = -2;  // The system setting, as SDL starts.
  int32_t frame = 0;
  int exitCode = 0;
  bool running = true;
  double previousStart = Seconds();
  // The render phase, made once: a capture this small needs no heap memory per frame.
  struct RenderTarget {
    GlRenderer* renderer;
    Application* app;
    int32_t width = 0;
    int32_t height = 0;
    bool draw = true;
  } target{renderer.get(), &app};
  const std::function<void()> render = [&target] {
    if (target.draw) target.renderer->Render(*target.app, target.width, target.height);
  };
  while (running) {
    const double frameStart = Seconds();
    int32_t windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    window->WindowSize(windowWidth, windowHeight);
    window->DrawableSize(width, height);
    translator.SetSizes(windowWidth, windowHeight, width, height);
    app.GetScreen().SetSize(width, height);

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      events.clear();
      translator.Translate(event, events);
      for (const PlatformEvent& translated : events) running = ApplyEvent(app, *window, translated) && running;
    }
    if (QuitSignalReceived()) running = false;
    if (!running) break;
    ApplySleepTimeout(app.GetClock().SleepTimeout(), appliedSleepTimeout);

    const float deltaSeconds =
        screenshotMode ? kScreenshotFrameSeconds : static_cast<float>(frameStart - previousStart);
    previousStart = frameStart;
    target.draw = !translator.Minimised() || screenshotMode;
    target.width = width;
    target.height = height;
    app.Step(deltaSeconds, render);
    // Offscreen, presenting does not wait for the drawing: without this the frames queue up
    // inside the driver and memory grows with every frame.
    if (screenshotMode) renderer->Finish();
    ++frame;
    if (app.QuitRequested()) break;
    if (options.frames > 0 && frame >= options.frames) {
      if (screenshotMode) {
        std::vector<uint8_t> pixels;
        ReadFramebuffer(width, height, pixels);
        if (!WritePng(options.screenshotPath, width, height, pixels)) exitCode = 1;
      }
      break;
    }
    window->Present();
    if (!screenshotMode) {
      const double wait = pacer.WaitBeforeNextFrame(Seconds(), app.GetClock().TargetFrameRate());
      if (wait > 0.0005) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
    }
  }
  app.Quit();
  if (appliedSleepTimeout == -1) SDL_EnableScreenSaver();
  return exitCode;
}

}  // namespace Engine::Platform
