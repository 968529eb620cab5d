// Cost of saving to the SQLite preference store: a whole save of 100 keys as one transaction
// against 100 keys committed one by one, plus the start-up reads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

// Also the item count behind every keys_per_second counter, so the rates stay right when this
// number changes.
constexpr int KeyCount = 100;

// A store in a fresh temp file, removed afterwards, with the keys and texts of a typical save.
class BenchStore {
 public:
  BenchStore() {
    std::random_device random;
    // The process id and a random number keep two runs, or two stores in one run, from sharing a
    // folder and so a database file.
    folder = std::filesystem::temp_directory_path() /
             ("tavrin-prefs-bench-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    store = Engine::SqlitePrefsStore::Open(folder / "prefs.sqlite3");
    // Keys and texts are made up front, so the timed loops do not pay for building strings. Both
    // lists are filled in step, so index i pairs a key with its text.
    for (int i = 0; i < KeyCount; ++i) {
      keys.push_back("PlayerInfo" + std::to_string(i));
      texts.push_back(R"({"moveSpeedLevel":2,"stackLevel":1,"money":)" + std::to_string(350 + i) +
                      R"(,"x":4.5,"y":0,"z":-2})");
    }
  }
  ~BenchStore() {
    // The store has to go before its folder does: as a member it would otherwise be destroyed only
    // after this body, with its files already deleted.
    store.reset();
    // With an error code remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  std::unique_ptr<Engine::SqlitePrefsStore> store;
  std::vector<std::string> keys;
  std::vector<std::string> texts;
};

void HundredKeysInOneTransaction(benchmark::State& state) {
  BenchStore bench;
  const bool flush = state.range(0) != 0;
  for (auto _ : state) {
    Engine::PrefsTransaction save(*bench.store);
    for (int i = 0; i < KeyCount; ++i) bench.store->SetString(bench.keys[i], bench.texts[i]);
    if (!save.Commit()) state.SkipWithError("commit failed");
    // Argument 1 adds a Flush after each commit and argument 0 stops at the commit, so the two
    // rows differ by the cost of flushing.
    if (flush && !bench.store->Flush()) state.SkipWithError("flush failed");
  }
  // The invariant rate multiplies by the iterations and divides by the time: 100 keys in a 2 ms
  // iteration show as 50,000 keys per second.
  state.counters["keys_per_second"] = benchmark::Counter(KeyCount, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(HundredKeysInOneTransaction)->ArgName("flush")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void HundredKeysOneTransactionEach(benchmark::State& state) {
  BenchStore bench;
  for (auto _ : state) {
    for (int i = 0; i < KeyCount; ++i) {
      // Declared inside the key loop, so one iteration makes 100 commits where the benchmark above
      // makes one.
      Engine::PrefsTransaction save(*bench.store);
      bench.store->SetString(bench.keys[i], bench.texts[i]);
      if (!save.Commit()) state.SkipWithError("commit failed");
    }
  }
  state.counters["keys_per_second"] = benchmark::Counter(KeyCount, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(HundredKeysOneTransactionEach)->Unit(benchmark::kMillisecond);

// Start-up reads every record of every stage once.
void HundredKeysRead(benchmark::State& state) {
  BenchStore bench;
  // Filled before the timed loop, so only the reads are measured and each HasKey finds a value.
  for (int i = 0; i < KeyCount; ++i) bench.store->SetString(bench.keys[i], bench.texts[i]);
  for (auto _ : state) {
    for (int i = 0; i < KeyCount; ++i) {
      // Each key costs two calls, a check and a read. DoNotOptimize keeps the compiler from
      // dropping the unused text.
      if (bench.store->HasKey(bench.keys[i])) benchmark::DoNotOptimize(bench.store->GetString(bench.keys[i]));
    }
  }
  state.counters["keys_per_second"] = benchmark::Counter(KeyCount, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(HundredKeysRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
