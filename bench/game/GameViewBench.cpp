// The game as a player sees it, drawn at 720 x 1280 in an offscreen GL ES context:
// - the busy store's frame (see BusyStore.h) with the renderer: median and 95th percentile of the
//   frame time (glFinish included) and heap allocations per frame, all of them and those of our
//   own code (the driver allocates when it compiles a shader);
// - the first stage frame after the splash against the steady frames that follow it.
// Run it with LP_NUM_THREADS=2 taskset -c 0,1 for the figures of a 2-core machine.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchTargets.h"
#include "bench/game/BusyStore.h"
#include "engine/core/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace {

constexpr int32_t kWidth = 720;
constexpr int32_t kHeight = 1280;
constexpr float kWarmUpSeconds = 480.0f;  ///< Headless: customers come in, every pool fills.
constexpr int32_t kDrawnWarmUpFrames = 60;
constexpr int32_t kMeasuredFrames = 450;  ///< 15 s of play.
constexpr int32_t kSteadyFrom = 150;      ///< Frames after the first stage frame: the curtain is up.
constexpr int32_t kSteadyTo = 300;

/// An offscreen window with the game's renderer, for the lifetime of a benchmark.
class View {
 public:
  View() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = "no SDL video";
      return;
    }
    window = Engine::Platform::Window::Open({"bench", kWidth, kHeight, false});
    if (!window) {
      error = "no GL ES 3.0 context";
      return;
    }
    window->DrawableSize(width, height);
    renderer = Engine::GlRenderer::Create(Engine::GlRendererOptions::ForAssets(TAVRIN_SOURCE_ASSETS));
    if (!renderer) error = "no renderer";
  }
  ~View() {
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  /// The render phase for app's Step.
  std::function<void()> RenderPhase(Engine::Application& app) {
    app.GetScreen().SetSize(width, height);
    return [this, &app] { renderer->Render(app, width, height); };
  }
  /// Milliseconds of one call of step (which draws), with the GL work finished.
  template <typename Step>
  double TimedFrame(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  std::string error;
  std::unique_ptr<Engine::Platform::Window> window;
  std::unique_ptr<Engine::GlRenderer> renderer;
  int32_t width = 0;
  int32_t height = 0;
};

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void BM_BusyStoreView(benchmark::State& state) {
  const auto staff = static_cast<int32_t>(state.range(0));
  View view;
  if (!view.error.empty()) {
    state.SkipWithError(view.error.c_str());
    return;
  }
  Engine::Application app;
  Bench::BusyStore store(app, staff);
  if (!store.Build(kWarmUpSeconds)) {
    state.SkipWithError(store.Error().c_str());
    return;
  }
  const std::function<void()> render = view.RenderPhase(app);
  for (int32_t i = 0; i < kDrawnWarmUpFrames; ++i) store.Step(render);
  glFinish();

  std::vector<double> frameMs;
  frameMs.reserve(kMeasuredFrames);
  const uint64_t allocationsBefore = Bench::AllocationCount();
  const uint64_t ownBefore = Bench::OwnAllocationCount();
  {
    const Bench::AllocationTrace trace;
    for (auto _ : state) frameMs.push_back(view.TimedFrame([&] { store.Step(render); }));
  }
  const auto frames = static_cast<double>(frameMs.size());
  const double allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore) / frames;
  const double ownAllocations = static_cast<double>(Bench::OwnAllocationCount() - ownBefore) / frames;
  const double median = Percentile(frameMs, 0.5);
  const double p95 = Percentile(frameMs, 0.95);
  const Engine::FrameStats& stats = view.renderer->Stats();
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["allocs_per_frame"] = allocations;
  state.counters["own_allocs_per_frame"] = ownAllocations;
  state.counters["draw_calls"] = stats.scene.drawCalls + stats.uiDrawCalls;
  state.counters["instances"] = stats.scene.instances;
  state.counters["triangles"] = stats.scene.triangles;
  state.counters["blob_shadows"] = stats.scene.blobs;
  state.counters["world_labels"] = stats.worldCanvases;

  const std::string what = "busy store, " + std::to_string(staff) + " staff, drawn 720x1280: ";
  Bench::Report(what + "frame median", median, "ms", Bench::Goal::AtMost, 8.0);
  Bench::Report(what + "frame p95", p95, "ms", Bench::Goal::AtMost, 12.0);
  Bench::Report(what + "allocations per frame in our code", ownAllocations, "", Bench::Goal::AtMost, 0.0);
}
BENCHMARK(BM_BusyStoreView)->Arg(3)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

// From a cold start: the start scene, the splash, then the first stage fading in. The frames are
// fixed 1/30 s steps, drawn as fast as they go. Three cold starts; their medians are reported.
void BM_FirstStageFrame(benchmark::State& state) {
  View view;
  if (!view.error.empty()) {
    state.SkipWithError(view.error.c_str());
    return;
  }
  std::vector<double> firstRatios;
  std::vector<double> worstRatios;
  for (auto _ : state) {
    Engine::Application app;
    Bench::BusyStore game(app, 0);  // Only its start: the stage as a new player first sees it.
    if (!game.Error().empty()) {
      state.SkipWithError(game.Error().c_str());
      return;
    }
    const std::function<void()> render = view.RenderPhase(app);
    std::vector<double> stageFrames;
    for (int32_t frame = 0; frame < 3000 && static_cast<int32_t>(stageFrames.size()) < kSteadyTo; ++frame) {
      const bool onStage = app.Scenes().ActiveScene().BuildIndex() >= 2;
      const double ms = view.TimedFrame([&] { app.Step(Bench::BusyStore::FrameSeconds, render); });
      if (onStage) stageFrames.push_back(ms);
    }
    if (static_cast<int32_t>(stageFrames.size()) < kSteadyTo) {
      state.SkipWithError("the first stage did not come up");
      return;
    }
    const std::vector<double> steady(stageFrames.begin() + kSteadyFrom, stageFrames.end());
    const double steadyMs = Percentile(steady, 0.5);
    const double worstOpening = *std::max_element(stageFrames.begin(), stageFrames.begin() + kSteadyFrom);
    firstRatios.push_back(stageFrames.front() / steadyMs);
    worstRatios.push_back(worstOpening / steadyMs);
    state.counters["first_ms"] = stageFrames.front();
    state.counters["steady_ms"] = steadyMs;
    state.counters["worst_opening_ms"] = worstOpening;
  }
  Bench::Report("first stage frame, times a steady frame", Percentile(firstRatios, 0.5), "x", Bench::Goal::AtMost,
                2.0);
  Bench::Report("worst frame of the stage's first 5 s, times a steady one", Percentile(worstRatios, 0.5), "x",
                Bench::Goal::AtMost, 2.0);
}
BENCHMARK(BM_FirstStageFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
