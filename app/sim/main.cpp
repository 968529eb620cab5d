// The balance simulator: plays a stage of the game headless with a bot (through the game's own
// joystick and buttons) and writes the timeline, a chart and a summary; or, with --table, the
// balance table of many such runs. Exit codes: 0 done, 1 the run or its files failed, 2 a
// command line it does not understand.
#include <unistd.h>

#include <cstdio>
#include <span>
#include <string>

#include "game/sim/BalanceTable.h"
#include "game/sim/PaceMeasures.h"
#include "game/sim/SimCommandLine.h"
#include "game/sim/SimReport.h"
#include "game/sim/Simulation.h"

namespace {

using namespace Tavrin::Sim;

int Table(const std::filesystem::path& folder) {
  const BalanceTableResult table = MakeBalanceTable(folder);
  for (const std::string& error : table.errors) std::fprintf(stderr, "tavrin_sim: %s\n", error.c_str());
  const std::string writeError = WriteTextFile(folder / "summary.md", table.markdown);
  std::fputs(table.markdown.c_str(), stdout);
  if (!writeError.empty()) {
    std::fprintf(stderr, "tavrin_sim: %s\n", writeError.c_str());
    return 1;
  }
  return table.runs > 0 && table.errors.empty() ? 0 : 1;
}

int Play(const SimCommandLine& line) {
  SimOptions options;
  options.stage = line.stage;
  options.minutes = line.minutes;
  options.seed = line.seed;
  options.policy = line.policy;
  options.assetDirectory = line.assetDirectory;
  const std::string name = RunFolderName(line.stage, line.policy, line.seed);
  // On a terminal one line is rewritten every game minute; elsewhere a line every ten.
  const bool terminal = isatty(STDERR_FILENO) != 0;
  if (!line.quiet) {
    options.progress = [&name, terminal](const SimProgress& progress) {
      const auto minute = static_cast<int32_t>(progress.gameSeconds / 60.0f + 0.5f);
      if (!terminal && minute % 10 != 0) return;
      std::fprintf(stderr, "%s%s: %s of %s game time, %d of %d coin places, money %d%s", terminal ? "\r" : "",
                   name.c_str(), ClockText(progress.gameSeconds).c_str(), ClockText(progress.minutes * 60.0f).c_str(),
                   progress.unlocks, progress.coinPlaces, progress.money, terminal ? "   " : "\n");
    };
  }
  const SimResult result = RunSimulation(options);
  if (!line.quiet && terminal) std::fputc('\n', stderr);
  if (!result.Ok()) {
    std::fprintf(stderr, "tavrin_sim: %s\n", result.error.c_str());
    return 1;
  }
  const std::filesystem::path folder = line.out / name;
  if (const std::string error = WriteRunFiles(result.timeline, folder); !error.empty()) {
    std::fprintf(stderr, "tavrin_sim: %s\n", error.c_str());
    return 1;
  }
  if (line.chart) {
    if (const std::string error = DrawChart(folder); !error.empty()) {
      std::fprintf(stderr, "tavrin_sim: %s\n", error.c_str());
      return 1;
    }
  }
  const SimTimeline& timeline = result.timeline;
  if (!line.quiet) {
    std::fprintf(stderr, "%s: %s, %zu of %d coin places in %s of game time (%.1f s); files in %s\n", name.c_str(),
                 timeline.IsComplete() ? "complete" : "not complete", timeline.unlocks.size(), timeline.coinPlaceCount,
                 ClockText(timeline.endTime).c_str(), timeline.realSeconds, folder.string().c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<const char* const> arguments(const_cast<const char* const*>(argv) + 1,
                                               static_cast<size_t>(argc > 0 ? argc - 1 : 0));
  const SimCommandLine line = ParseSimCommandLine(arguments);
  if (!line.error.empty()) {
    std::fprintf(stderr, "tavrin_sim: %s\n\n%s", line.error.c_str(), SimUsage().c_str());
    return 2;
  }
  if (line.showHelp) {
    std::fputs(SimUsage().c_str(), stdout);
    return 0;
  }
  if (line.table) return Table(*line.table);
  return Play(line);
}
