// One frame of the first stage's game simulation (no drawing): the player walking with the keys,
// carrying, the camera following, pads and UI live. Prints the time and the heap allocations per
// frame in steady play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/haptics/Haptics.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/RunSetup.h"

namespace {

void BM_StageFrame(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "tavrin-bench-stage";
  std::filesystem::remove_all(data);
  Engine::Application app;
  Tavrin::GameOptions options;
  options.dataDirectory = data;
  options.assetDirectory = std::filesystem::path(TAVRIN_SOURCE_ASSETS);
  const Tavrin::RunSetupResult setup =
      Tavrin::SetUpRun(app, options, std::make_unique<Engine::HeadlessAudioBackend>(app.GetClock()),
                       std::make_unique<Engine::SilentHaptics>());
  if (!setup.Ok()) {
    state.SkipWithError(setup.error.c_str());
    return;
  }
  Tavrin::StartGame(app);
  for (int i = 0; i < 600; ++i) {
    app.Step(1.0f / 30.0f);
    const Tavrin::InGameFlowManager* flow = Tavrin::ManagerTable::InGameFlowManager();
    if (flow && flow->IsInitEnd()) break;
  }
  // Walk in circles: the keys change every second.
  const Engine::KeyCode keys[] = {Engine::KeyCode::W, Engine::KeyCode::D, Engine::KeyCode::S, Engine::KeyCode::A};
  auto steer = [&app, &keys](int64_t frame) {
    for (Engine::KeyCode key : keys) app.GetInput().SetKey(key, false);
    app.GetInput().SetKey(keys[(frame / 30) % 4], true);
  };
  for (int64_t frame = 0; frame < 240; ++frame) {
    steer(frame);
    app.Step(1.0f / 30.0f);
  }
  const uint64_t before = Bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    steer(frames);
    app.Step(1.0f / 30.0f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
