// The game's screenshot mode (--screenshot FILE --frames N) as scripts/screenshots runs it: the
// peak memory of a short run and of a long one, which should be the same (frames that are drawn
// but not shown must not pile up anywhere).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchTargets.h"

extern char** environ;

namespace {

/// Peak resident memory of one screenshot run of frames frames, in MB; negative when it failed.
double PeakMegabytes(int32_t frames) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrin-bench-screenshot";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::vector<std::string> arguments = {TAVRIN_GAME_BINARY,
                                        "--data-dir",
                                        (folder / "data").string(),
                                        "--screenshot",
                                        (folder / "shot.png").string(),
                                        "--frames",
                                        std::to_string(frames)};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1.0;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  std::filesystem::remove_all(folder);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB.
}

void BM_ScreenshotRunMemory(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str(), 0);
  for (auto _ : state) {
    const double shortRun = PeakMegabytes(150);
    const double longRun = PeakMegabytes(1800);
    if (shortRun < 0.0 || longRun < 0.0) {
      state.SkipWithError("the game's screenshot run failed");
      return;
    }
    state.counters["peak_mb_150_frames"] = shortRun;
    state.counters["peak_mb_1800_frames"] = longRun;
    Bench::Report("screenshot run: peak memory at 1800 frames over 150", longRun - shortRun, "MB", Bench::Goal::AtMost,
                  10.0);
  }
}
BENCHMARK(BM_ScreenshotRunMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
