#pragma once
// The balance table of many simulated games: every run folder (run.json) under an output
// folder, grouped by stage, as Markdown: each run's pace against the targets, when each coin
// place was bought, the takings per minute by period, and whether upgrades paid back (the
// sensible player done no later than the one who buys none).
#include <filesystem>
#include <string>
#include <vector>

namespace Tavrin::Sim {

struct BalanceTableResult {
  std::string markdown;
  std::vector<std::string> errors;  ///< Run files that could not be read (they are left out).
  int32_t runs = 0;
};

/// Reads every <folder>/<run>/run.json.
BalanceTableResult MakeBalanceTable(const std::filesystem::path& folder);

}  // namespace Tavrin::Sim
