// A frame of the busy store's game simulation, headless: the shipped first stage with every coin
// place bought, 3 or 8 production staff, both cashiers, the vendor and the cafe running (see
// BusyStore.h):
// - at rush pace (up to the cap of 27 customers): the time and the heap allocations per frame in
//   steady play;
// - at the stage's own pace with 3 staff: how many times faster than real time the store runs
//   (what the balance simulator gets).
// - Time is the median of one-second chunks (30 frames each), so other work on the machine
//   shows less than in a plain mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchTargets.h"
#include "bench/game/BusyStore.h"
#include "engine/core/Application.h"

namespace {

constexpr float kWarmUpSeconds = 480.0f;  ///< Customers come in, every pool fills.
constexpr int64_t kFrames = 3000;         ///< 100 s of play.
constexpr int64_t kChunkFrames = 30;

struct SteadyPlay {
  double frameSeconds = 0.0;  ///< Median of the one-second chunks.
  double allocations = 0.0;   ///< Per frame.
  double customers = 0.0;     ///< In the store, on average.
};

/// Plays the store's steady frames, one per iteration of state.
SteadyPlay Play(benchmark::State& state, Bench::BusyStore& store) {
  std::vector<double> chunkSeconds;
  chunkSeconds.reserve(static_cast<size_t>(kFrames / kChunkFrames + 1));
  double customers = 0.0;
  int64_t frames = 0;
  const uint64_t allocationsBefore = Bench::AllocationCount();
  const uint64_t ownBefore = Bench::OwnAllocationCount();
  auto chunkStart = std::chrono::steady_clock::now();
  {
    const Bench::AllocationTrace trace;
    for (auto _ : state) {
      store.Step();
      customers += store.Customers();
      if (++frames % kChunkFrames == 0) {
        const auto now = std::chrono::steady_clock::now();
        chunkSeconds.push_back(std::chrono::duration<double>(now - chunkStart).count());
        chunkStart = now;
      }
    }
  }
  SteadyPlay play;
  play.allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
  std::nth_element(chunkSeconds.begin(), chunkSeconds.begin() + static_cast<std::ptrdiff_t>(chunkSeconds.size() / 2),
                   chunkSeconds.end());
  play.frameSeconds = chunkSeconds[chunkSeconds.size() / 2] / static_cast<double>(kChunkFrames);
  play.customers = customers / static_cast<double>(frames);
  state.counters["frame_ms"] = play.frameSeconds * 1000.0;
  state.counters["allocs_per_frame"] = play.allocations;
  state.counters["own_allocs_per_frame"] =
      static_cast<double>(Bench::OwnAllocationCount() - ownBefore) / static_cast<double>(frames);
  state.counters["x_real_time"] = Bench::BusyStore::FrameSeconds / play.frameSeconds;
  state.counters["customers"] = play.customers;
  return play;
}

void BM_BusyStoreFrame(benchmark::State& state) {
  const auto staff = static_cast<int32_t>(state.range(0));
  Engine::Application app;
  Bench::BusyStore store(app, staff, Bench::BusyStore::Pace::Rush);
  if (!store.Build(kWarmUpSeconds)) {
    state.SkipWithError(store.Error().c_str());
    return;
  }
  const SteadyPlay play = Play(state, store);
  const std::string what = "busy store, " + std::to_string(staff) + " staff, headless: ";
  Bench::Report(what + "allocations per frame", play.allocations, "", Bench::Goal::AtMost, 0.0);
  Bench::Report(what + "simulation per frame", play.frameSeconds * 1000.0, "ms", Bench::Goal::AtMost, 0.1);
}
BENCHMARK(BM_BusyStoreFrame)->Arg(3)->Arg(8)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_StagePaceFrame(benchmark::State& state) {
  Engine::Application app;
  Bench::BusyStore store(app, 3, Bench::BusyStore::Pace::Stage);
  if (!store.Build(kWarmUpSeconds)) {
    state.SkipWithError(store.Error().c_str());
    return;
  }
  const SteadyPlay play = Play(state, store);
  Bench::Report("full store at the stage's pace, 3 staff, headless: speed",
                Bench::BusyStore::FrameSeconds / play.frameSeconds, "x real", Bench::Goal::AtLeast, 1000.0);
}
BENCHMARK(BM_StagePaceFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
