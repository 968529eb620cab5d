#include "engine/platform/Platform.h"

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/UiEventSystem.h"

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
    if (!ok) Log::Error("Cannot start SDL video: {0}", SDL_GetError());
  }
  ~SdlSession() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok = false;
};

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

/// Applies one translated event; false when the run must end.
bool Apply(Application& app, Window& window, const PlatformEvent& event) {
  Input& input = app.GetInput();
  // The active scene's event system also serves the canvases kept across loads.
  auto ui = [&app]() -> UiEventSystem& { return app.Scenes().ActiveScene().Service<UiEventSystem>(); };
  switch (event.kind) {
    case PlatformEventKind::PointerDown:
      input.SetPointer(event.position, true);
      ui().PointerDown(event.pointerId, event.position);
      break;
    case PlatformEventKind::PointerMove:
      input.SetPointer(event.position, event.held);
      ui().PointerMove(event.pointerId, event.position);
      break;
    case PlatformEventKind::PointerUp:
      input.SetPointer(event.position, false);
      ui().PointerUp(event.pointerId, event.position);
      break;
    case PlatformEventKind::KeyDown:
    case PlatformEventKind::KeyUp:
      input.SetKey(event.key, event.kind == PlatformEventKind::KeyDown);
      break;
    case PlatformEventKind::Pause:
      input.ReleaseAll();
      app.SetPaused(true);
      break;
    case PlatformEventKind::Resume:
      app.SetPaused(false);
      break;
    case PlatformEventKind::ToggleFullscreen:
      window.ToggleFullscreen();
      break;
    case PlatformEventKind::Quit:
      return false;
  }
  return true;
}

}  // namespace

int Run(Application& app, const RunOptions& options) {
  InstallQuitSignalHandlers();
  SdlSession sdl;
  if (!sdl.ok) return 1;
  const bool screenshotMode = !options.screenshotPath.empty();
  WindowOptions windowOptions = options.window;
  if (screenshotMode) windowOptions.vsync = false;  // Frames there do not wait for the display.
  std::unique_ptr<Window> window = Window::Open(windowOptions);
  if (!window) return 1;
  const std::string fonts = options.assetDirectory + "/Fonts/";
  std::unique_ptr<GlRenderer> renderer =
      GlRenderer::Create({fonts + "DejaVuSans.ttf", fonts + "DejaVuSans-Bold.ttf", options.assetDirectory});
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
      for (const PlatformEvent& translated : events) running = Apply(app, *window, translated) && running;
    }
    if (QuitSignalReceived()) running = false;
    if (!running) break;
    ApplySleepTimeout(app.GetClock().SleepTimeout(), appliedSleepTimeout);

    const float deltaSeconds = screenshotMode ? kScreenshotFrameSeconds : static_cast<float>(frameStart - previousStart);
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
