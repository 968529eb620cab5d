// One frame of the engine core: 10 000 components with Update and FixedUpdate, and 10 000
// routines resumed every frame; and 10 000 routines that each frame await a nested routine
// inline (it waits a frame, then ends and hands control back). Prints time per frame and heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"

namespace {

class Mover final : public Engine::Component {
 public:
  void FixedUpdate() override { velocity += 0.01f; }
  void Update() override {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + Engine::Vector3{velocity * GetClock().DeltaTime(), 0, 0});
  }

 private:
  float velocity = 0.0f;
};

class Ticker final : public Engine::Component {
 public:
  int ticks = 0;
};

Engine::Routine TickEveryFrame(Ticker& ticker) {
  for (;;) {
    ++ticker.ticks;
    co_await Engine::NextFrame{};
  }
}

Engine::Routine WaitOneFrame(Ticker& ticker) {
  ++ticker.ticks;
  co_await Engine::NextFrame{};
}

Engine::Routine AwaitNestedEveryFrame(Ticker& ticker) {
  for (;;) co_await WaitOneFrame(ticker);
}

/// Warms app up, then steps one frame (one fixed step) per iteration; records the routines left
/// running and the heap allocations per frame.
void MeasureSteadyFrames(benchmark::State& state, Engine::Application& app) {
  // Warm up: Start, list compaction and wait-list capacity settle in the first frames.
  for (int i = 0; i < 5; ++i) app.Step(0.02f);

  const uint64_t allocationsBefore = Bench::AllocationCount();
  uint64_t frames = 0;
  for (auto _ : state) {
    app.Step(0.02f);
    ++frames;
  }
  const uint64_t allocations = Bench::AllocationCount() - allocationsBefore;
  state.counters["routines"] = static_cast<double>(app.Routines().RunningCount());
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

void BM_CoreFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine::Application app;
  Engine::Scene& scene = app.Scenes().ActiveScene();
  app.Routines().Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& object = scene.CreateGameObject("Object");
    object.AddComponent<Mover>();
    auto& ticker = object.AddComponent<Ticker>();
    ticker.StartRoutine(TickEveryFrame(ticker));
  }
  MeasureSteadyFrames(state, app);
  state.counters["components"] = static_cast<double>(count);
}

void BM_NestedRoutinesFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine::Application app;
  Engine::Scene& scene = app.Scenes().ActiveScene();
  app.Routines().Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto& ticker = scene.CreateGameObject("Object").AddComponent<Ticker>();
    ticker.StartRoutine(AwaitNestedEveryFrame(ticker));
  }
  MeasureSteadyFrames(state, app);
}

}  // namespace

BENCHMARK(BM_CoreFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NestedRoutinesFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
