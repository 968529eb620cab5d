// A frame of the busy store's game simulation, headless: the shipped first stage with every coin
// place bought, 3 or 8 production staff, both cashiers, the vendor and the cafe running, about 30
// customers. Prints the time and the heap allocations per frame in steady play, and how many times
// faster than real time the store runs (what the balance simulator gets).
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

void BM_BusyStoreFrame(benchmark::State& state) {
  const auto staff = static_cast<int32_t>(state.range(0));
  Engine::Application app;
  Bench::BusyStore store(app, staff);
  if (!store.Build(kWarmUpSeconds)) {
    state.SkipWithError(store.Error().c_str());
    return;
  }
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
  const double allocations =
      static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
  const double ownAllocations =
      static_cast<double>(Bench::OwnAllocationCount() - ownBefore) / static_cast<double>(frames);
  std::nth_element(chunkSeconds.begin(), chunkSeconds.begin() + static_cast<std::ptrdiff_t>(chunkSeconds.size() / 2),
                   chunkSeconds.end());
  const double frameSeconds = chunkSeconds[chunkSeconds.size() / 2] / static_cast<double>(kChunkFrames);
  const double realTimes = Bench::BusyStore::FrameSeconds / frameSeconds;
  state.counters["frame_ms"] = frameSeconds * 1000.0;
  state.counters["allocs_per_frame"] = allocations;
  state.counters["own_allocs_per_frame"] = ownAllocations;
  state.counters["x_real_time"] = realTimes;
  state.counters["customers"] = customers / static_cast<double>(frames);

  const std::string what = "busy store, " + std::to_string(staff) + " staff, headless: ";
  Bench::Report(what + "allocations per frame", allocations, "", Bench::Goal::AtMost, 0.0);
  Bench::Report(what + "simulation per frame", frameSeconds * 1000.0, "ms", Bench::Goal::AtMost, 0.1);
  if (staff == 3) Bench::Report(what + "speed", realTimes, "x real", Bench::Goal::AtLeast, 1000.0);
}
BENCHMARK(BM_BusyStoreFrame)->Arg(3)->Arg(8)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
