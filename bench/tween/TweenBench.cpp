// Tween runner cost: one update of 5000 running tweens, starting 5000 tweens, and steady play in
// which tweens keep ending and being restarted from their completions. Prints heap allocations
// per frame (must be 0 once warmed up) and per started tween.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/tween/TweenRunner.h"

namespace {

// Tweens per run; it is also the divisor behind the per-tween figures.
constexpr int TweenCount = 5000;
constexpr float FrameTime = 1.0f / 30.0f;

// Holds one application whose active scene contains TweenCount objects. The vector borrows the
// transforms from the scene, and the callbacks capture this, so a Stage must stay at one address
// while its tweens run.
struct Stage {
  Engine::Application app;
  std::vector<Engine::Transform*> transforms;
  float value = 0.0f;

  Stage() {
    Engine::Scene& scene = app.Scenes().ActiveScene();
    for (int i = 0; i < TweenCount; ++i) transforms.push_back(&scene.CreateGameObject("Item").GetTransform());
  }
  Engine::TweenRunner& Runner() { return Engine::Tweens(app.Scenes().ActiveScene()); }

  // The kinds the game uses most, with their eases, each with a completion.
  void StartOne(int i, float duration) {
    Engine::TweenRunner& runner = Runner();
    Engine::Transform& transform = *transforms[static_cast<size_t>(i)];
    // Gives each kind a fifth of the tweens, 1000 of 5000. Cases 0 to 2 add a completion, and the
    // last case instead calls back with the value itself.
    switch (i % 5) {
      case 0:
        runner.Scale(transform, 1.0f, duration).SetEase(Engine::Ease::OutBack).OnComplete([this] { value += 1; });
        break;
      case 1:
        runner.Jump(transform, {1, 0, 1}, 2.5f, 1, duration).OnComplete([this] { value += 1; });
        break;
      case 2:
        runner.LocalRotate(transform, {0, 90, 0}, duration).OnComplete([this] { value += 1; });
        break;
      case 3:
        runner.Move(transform, {2, 0, 2}, duration).SetEase(Engine::Ease::InOutSine);
        break;
      default:
        runner.To(transform, 0.0f, 1.0f, duration, [this](float v) { value = v; }).SetEase(Engine::Ease::Linear);
        break;
    }
  }
};

void BM_Update5000Running(benchmark::State& state) {
  Stage stage;
  // At 1/30 s per update, a duration of 1e6 s takes about 30 million updates, so the number of
  // running tweens stays level while measuring.
  for (int i = 0; i < TweenCount; ++i) stage.StartOne(i, 1e6f);
  // Runs a few whole frames before the allocation baseline is read, so that first-frame work is
  // not counted.
  for (int i = 0; i < 3; ++i) stage.app.Step(FrameTime);
  Engine::TweenRunner& runner = stage.Runner();
  const uint64_t before = Bench::AllocationCount();
  uint64_t frames = 0;
  for (auto _ : state) {
    // Calls the runner directly instead of stepping the application, which keeps other per-frame
    // work out of the timing.
    runner.OnUpdate(FrameTime);
    ++frames;
  }
  const uint64_t allocations = Bench::AllocationCount() - before;
  state.counters["tweens"] = runner.ActiveTweenCount();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  // The rate flag divides the count by elapsed time and the invert flag turns that into seconds
  // per tween: 1000 frames in 0.5 s give 0.5 / 5,000,000, which is 100 ns.
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(frames) * TweenCount,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Start5000(benchmark::State& state) {
  Stage stage;
  Engine::TweenRunner& runner = stage.Runner();
  uint64_t allocations = 0;
  uint64_t started = 0;
  for (auto _ : state) {
    // Read inside the loop, so the cleanup below does not count. There is no warm-up here:
    // whatever the first batch allocates is averaged over all started tweens.
    const uint64_t before = Bench::AllocationCount();
    for (int i = 0; i < TweenCount; ++i) stage.StartOne(i, 0.5f);
    allocations += Bench::AllocationCount() - before;
    started += TweenCount;
    // Cleanup is untimed, but it has to happen in each iteration, or the next batch would start on
    // top of the previous one.
    state.PauseTiming();
    runner.KillAll();
    runner.OnUpdate(0.0f);  // Sweeps the killed records back into the pool.
    state.ResumeTiming();
  }
  state.counters["allocs_per_tween"] = started ? static_cast<double>(allocations) / static_cast<double>(started) : 0.0;
  state.counters["ns_per_start"] =
      benchmark::Counter(static_cast<double>(started), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Steady play: every tween lasts 0.2 s and restarts itself from its completion.
void BM_SteadyChurn5000(benchmark::State& state) {
  Stage stage;
  Engine::TweenRunner& runner = stage.Runner();
  // Passes a fresh copy of itself to the tween it starts, so each chain of tweens goes on without
  // end.
  struct Restarter {
    Stage* stage;
    int index;
    void operator()() const {
      Engine::Tweens(stage->app.Scenes().ActiveScene())
          .Scale(*stage->transforms[static_cast<size_t>(index)], index % 2 ? 1.0f : 0.0f, 0.2f)
          .SetEase(Engine::Ease::OutBack)
          .OnComplete(Restarter{stage, index});
    }
  };
  for (int i = 0; i < TweenCount; ++i) {
    // First durations run from 0.200 to 0.206 s, around the end of the sixth 1/30 s frame, so the
    // tweens need not all end in the same update.
    runner.Scale(*stage.transforms[static_cast<size_t>(i)], 1.0f, 0.2f + 0.001f * (i % 7))
        .OnComplete(Restarter{&stage, i});
  }
  // Thirty frames are one second, about five generations of 0.2 s tweens, so restarting is well
  // under way before the baseline is read.
  for (int i = 0; i < 30; ++i) stage.app.Step(FrameTime);
  const uint64_t before = Bench::AllocationCount();
  uint64_t frames = 0;
  for (auto _ : state) {
    runner.OnUpdate(FrameTime);
    ++frames;
  }
  const uint64_t allocations = Bench::AllocationCount() - before;
  state.counters["tweens"] = runner.ActiveTweenCount();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace

BENCHMARK(BM_Update5000Running)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Start5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyChurn5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
