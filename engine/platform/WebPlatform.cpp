// The browser's shell around an Application (emscripten): Run of Platform.h for the web build.
// - SDL's canvas window with WebGL 2; the page's CSS sizes the canvas, SDL follows resizes and
//   the device pixel ratio, so the drawable is the canvas in device pixels.
// - The browser drives the frames (requestAnimationFrame); frames that come sooner than the
//   game's target rate are skipped, so the beat matches the desktop's.
// - Events are applied as SDL queues them, inside the browser's own handlers: a hidden page gets
//   no more frames, so its pause (and the save the game makes then) cannot wait for one.
// - pagehide and pageshow reach the same pause path as the app going to the background and back.
// - A web page never quits: Application::Quit is not called, and a quit the game asks for stops
//   the frames.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/EventApply.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace Engine::Platform {

namespace {

// Seconds: a frame this close to its slot runs now, as animation frames come with a little jitter.
constexpr double kFrameSlack = 0.004;
// Frames averaged for the page's frame-time figure.
constexpr int32_t kTimedFrames = 60;

struct WebRun {
  Application* app = nullptr;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  EventTranslator translator;
  FramePacer pacer;
  std::vector<PlatformEvent> events;
  std::function<void()> render;
  int32_t width = 0;
  int32_t height = 0;
  double previousStart = 0.0;
  double nextFrameDue = 0.0;  ///< Seconds (page clock) when the next game frame is due.
  bool stopped = false;
  // For the page state: frames stepped and the mean time of the recent ones.
  int64_t frames = 0;
  double timedSeconds = 0.0;
  int32_t timedFrames = 0;
  double meanFrameMilliseconds = 0.0;
};

WebRun* theRun = nullptr;  ///< The page's one run; lives as long as the page.

double Seconds() { return emscripten_get_now() / 1000.0; }

void UpdateSizes(WebRun& run) {
  int32_t windowWidth = 0, windowHeight = 0;
  run.window->WindowSize(windowWidth, windowHeight);
  run.window->DrawableSize(run.width, run.height);
  run.translator.SetSizes(windowWidth, windowHeight, run.width, run.height);
  run.app->GetScreen().SetSize(run.width, run.height);
}

int ApplyAsQueued(void* data, SDL_Event* event) {
  WebRun& run = *static_cast<WebRun*>(data);
  if (run.stopped) return 0;
  UpdateSizes(run);
  run.events.clear();
  run.translator.Translate(*event, run.events);
  for (const PlatformEvent& translated : run.events) {
    if (translated.kind != PlatformEventKind::Quit) ApplyEvent(*run.app, *run.window, translated);
  }
  return 0;
}

void SendAppEvent(uint32_t type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

extern "C" {
// Called by the page (WebPage.js) when it is hidden for good or shown again from the cache.
EMSCRIPTEN_KEEPALIVE void EnginePageHidden() { SendAppEvent(SDL_APP_WILLENTERBACKGROUND); }
EMSCRIPTEN_KEEPALIVE void EnginePageShown() { SendAppEvent(SDL_APP_DIDENTERFOREGROUND); }
}

void Frame(void* data) {
  WebRun& run = *static_cast<WebRun*>(data);
  const double now = Seconds();
  if (now + kFrameSlack < run.nextFrameDue) return;
  // Every event was applied as it came; the queue's copies are dropped.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  UpdateSizes(run);
  const float deltaSeconds = static_cast<float>(now - run.previousStart);
  run.previousStart = now;
  run.app->Step(deltaSeconds, run.render);
  ++run.frames;
  const double end = Seconds();
  run.nextFrameDue = end + run.pacer.WaitBeforeNextFrame(end, run.app->GetClock().TargetFrameRate());
  run.timedSeconds += end - now;
  if (++run.timedFrames == kTimedFrames) {
    run.meanFrameMilliseconds = run.timedSeconds * 1000.0 / kTimedFrames;
    run.timedSeconds = 0.0;
    run.timedFrames = 0;
  }
  if (run.app->QuitRequested()) {
    run.stopped = true;
    emscripten_cancel_main_loop();
  }
}

}  // namespace

std::string EngineStateJson() {
  if (!theRun) return R"({"running":false})";
  return fmt::format(R"({{"running":true,"frames":{},"frameMilliseconds":{:.3f},"width":{},"height":{},"paused":{}}})",
                     theRun->frames, theRun->meanFrameMilliseconds, theRun->width, theRun->height,
                     theRun->app->IsPaused() ? "true" : "false");
}

int Run(Application& app, const RunOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("Cannot start SDL video: {0}", SDL_GetError());
    return 1;
  }
  auto run = std::make_unique<WebRun>();
  run->app = &app;
  run->window = Window::Open(options.window);
  if (!run->window) return 1;
  run->renderer = GlRenderer::Create(GlRendererOptions::ForAssets(options.assetDirectory));
  if (!run->renderer) return 1;
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) app.GetScreen().SetDpi(dpi);
  run->events.reserve(16);
  WebRun* state = run.get();
  run->render = [state] { state->renderer->Render(*state->app, state->width, state->height); };
  run->previousStart = Seconds();
  UpdateSizes(*run);

  theRun = run.release();
  SDL_AddEventWatch(ApplyAsQueued, theRun);
  ListenToPageLifecycle();
  // 0: every animation frame; true: Run does not return, and the frames go on without it.
  emscripten_set_main_loop_arg(Frame, theRun, 0, true);
  return 0;
}

}  // namespace Engine::Platform
