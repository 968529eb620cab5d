/*
 * Collects the run.json files of many simulated games and writes them up as one Markdown report.
 * MakeBalanceTable reads each run folder into a RunSummary, sorts the summaries and cuts them into
 * one slice per stage. Each table function then turns such a slice into text. The functions rely
 * on that preparation: the slice is never empty and holds a single stage, in order of policy and
 * then seed.
 */
#include "game/sim/BalanceTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/json/JsonParse.h"
#include "game/sim/PaceMeasures.h"
#include "game/sim/UpgradePolicy.h"

namespace Tavrin::Sim {

namespace {

struct RunUnlock {
  int32_t order = 0;
  std::string name;
  int32_t price = 0;
  float time = 0.0f;
};

// What the tables need from one run.json, with times in game seconds. An empty optional means that
// the moment never came in that run.
struct RunSummary {
  std::string folder;
  int32_t stage = 0;
  UpgradePolicy policy = UpgradePolicy::None;
  int32_t seed = 0;
  float endTime = 0.0f;
  std::optional<float> complete;
  std::optional<float> shop;
  float target = 0.0f;
  std::optional<float> shopTarget;
  std::optional<float> firstUnlock;
  float longestGap = 0.0f;
  int32_t longestGapOrder = 0;
  float medianGap = 0.0f;
  int32_t coinPlaces = 0;
  int32_t spentOnUpgrades = 0;
  std::vector<RunUnlock> unlocks;
  std::vector<PeriodFigure> takings;
  std::vector<PeriodFigure> idle;
  int32_t problems = 0;
};

// Negative times in run.json stand for "never happened" and become empty; 0 stays a real time.
std::optional<float> Time(float value) { return value >= 0.0f ? std::optional<float>(value) : std::nullopt; }

std::vector<PeriodFigure> ReadPeriods(const Engine::JsonValue& run, std::string_view key) {
  std::vector<PeriodFigure> periods;
  for (const Engine::JsonValue& period : run.Array(key)) {
    periods.push_back({period.Int("from"), period.Int("to"), period.Float("value")});
  }
  return periods;
}

/// The run of folder's run.json; an error line when it cannot be read.
std::optional<RunSummary> ReadRun(const std::filesystem::path& folder, std::vector<std::string>& errors) {
  const std::filesystem::path file = folder / "run.json";
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const Engine::JsonParseResult parsed = Engine::ParseJsonObject(text.str());
  const std::optional<UpgradePolicy> policy = ParseUpgradePolicy(parsed.value.String("policy"));
  // The policy was looked up before the parse was checked, but it is used only once this test has
  // passed. Valid JSON with an unknown policy or a stage below 1 is refused as well, with the
  // general message instead of the parser's.
  if (!in || !parsed.Ok() || !policy || parsed.value.Int("stage") < 1) {
    errors.push_back(fmt::format("{0}: {1}", file.string(), parsed.Ok() ? "not a run of the simulator" : parsed.error));
    return std::nullopt;
  }
  const Engine::JsonValue& run = parsed.value;
  RunSummary summary;
  summary.folder = folder.filename().string();
  summary.stage = run.Int("stage");
  summary.policy = *policy;
  summary.seed = run.Int("seed");
  summary.endTime = run.Float("endTime");
  summary.complete = Time(run.Float("completeTime"));
  summary.shop = Time(run.Float("shopTime"));
  summary.target = run.Float("targetTime");
  summary.shopTarget = Time(run.Float("shopTargetTime"));
  summary.firstUnlock = Time(run.Float("firstUnlock"));
  summary.longestGap = run.Float("longestGap");
  summary.longestGapOrder = run.Int("longestGapOrder");
  summary.medianGap = run.Float("medianGap");
  summary.coinPlaces = run.Int("coinPlaces");
  summary.spentOnUpgrades = run.Int("spentOnUpgrades");
  for (const Engine::JsonValue& unlock : run.Array("unlocks")) {
    summary.unlocks.push_back({unlock.Int("order"), unlock.String("name"), unlock.Int("price"), unlock.Float("time")});
  }
  summary.takings = ReadPeriods(run, "takingsPerMinute");
  summary.idle = ReadPeriods(run, "idleShare");
  // Only the number of problems is kept; their texts stay in the run's own file.
  summary.problems = static_cast<int32_t>(run.Array("problems").size());
  return summary;
}

std::string RunName(const RunSummary& run) { return fmt::format("{0} seed {1}", ToString(run.policy), run.seed); }

// The value is a share, so 0.25 over minutes 10 to 20 reads "25 % (10-20)". A run without idle
// figures gives a dash.
std::string WorstIdle(const RunSummary& run) {
  const std::optional<PeriodFigure> worst = WorstPeriod(run.idle);
  if (!worst) return "-";
  return fmt::format("{0:.0f} % ({1}-{2})", worst->value * 100.0f, worst->fromMinute, worst->toMinute);
}

std::string PaceTable(const std::vector<RunSummary>& runs) {
  std::string md =
      "| Run | first unlock | longest gap (before order) | median gap | shop part | whole stage | worst idle "
      "(minutes) | spent on upgrades | problems |\n|---|---|---|---|---|---|---|---|---|\n";
  // The shop and stage targets come from the first run and stand for the whole slice, which holds
  // one stage. front() needs at least one run.
  const RunSummary& first = runs.front();
  md += fmt::format("| target | {0} | {1} | {2} | {3} | {4} | below {5:.0f} % | - | 0 |\n",
                    ClockText(PaceTargets::FirstUnlockSeconds), ClockText(PaceTargets::LongestGapSeconds),
                    ClockText(PaceTargets::MedianGapSeconds), ClockText(first.shopTarget), ClockText(first.target),
                    PaceTargets::IdleShare * 100.0f);
  for (const RunSummary& run : runs) {
    // The cells must stay in step with the nine columns of the heading and of the target row.
    md += fmt::format("| {0} | {1} | {2} ({3}) | {4} | {5} | {6} | {7} | {8} | {9} |\n", RunName(run),
                      ClockText(run.firstUnlock), ClockText(run.longestGap), run.longestGapOrder,
                      ClockText(run.medianGap), ClockText(run.shop), ClockText(run.complete), WorstIdle(run),
                      run.spentOnUpgrades, run.problems);
  }
  return md;
}

std::string UnlockTable(const std::vector<RunSummary>& runs) {
  // The map sorts the rows by order, and emplace keeps the name and price of the first run that
  // lists a place. A place that no run bought gets no row.
  std::map<int32_t, std::pair<std::string, int32_t>> places;  // order: name and price
  for (const RunSummary& run : runs) {
    for (const RunUnlock& unlock : run.unlocks) places.emplace(unlock.order, std::make_pair(unlock.name, unlock.price));
  }
  std::string md = "| Order | Coin place | Price |";
  std::string rule = "|---|---|---|";
  for (const RunSummary& run : runs) {
    md += " " + RunName(run) + " |";
    rule += "---|";
  }
  md += "\n" + rule + "\n";
  for (const auto& [order, place] : places) {
    md += fmt::format("| {0} | {1} | {2} |", order, place.first, place.second);
    for (const RunSummary& run : runs) {
      // Stays empty when this run never bought the place.
      std::optional<float> time;
      for (const RunUnlock& unlock : run.unlocks) {
        if (unlock.order == order) time = unlock.time;
      }
      md += " " + ClockText(time) + " |";
    }
    md += "\n";
  }
  return md;
}

std::string TakingsTable(const std::vector<RunSummary>& runs) {
  size_t periods = 0;
  // The longest run sets the number of columns; shorter runs are filled up with dashes.
  for (const RunSummary& run : runs) periods = std::max(periods, run.takings.size());
  std::string md = "| Run |";
  std::string rule = "|---|";
  for (size_t i = 0; i < periods; ++i) {
    // The label comes from the position and not from the period's own minutes, so the takings must
    // be listed from minute 0 without gaps. With periods of 10 minutes, index 2 is headed "20-30".
    const auto from = static_cast<int32_t>(i) * PaceTargets::PeriodMinutes;
    md += fmt::format(" {0}-{1} |", from, from + PaceTargets::PeriodMinutes);
    rule += "---|";
  }
  md += "\n" + rule + "\n";
  for (const RunSummary& run : runs) {
    md += "| " + RunName(run) + " |";
    for (size_t i = 0; i < periods; ++i) {
      md += i < run.takings.size() ? fmt::format(" {0:.0f} |", run.takings[i].value) : std::string(" - |");
    }
    md += "\n";
  }
  return md;
}

/// Whether the sensible player finished no later than the one who bought nothing, seed by seed.
std::string PayBack(const std::vector<RunSummary>& runs) {
  std::string md;
  int32_t compared = 0;
  int32_t paid = 0;
  for (const RunSummary& sensible : runs) {
    if (sensible.policy != UpgradePolicy::Sensible) continue;
    for (const RunSummary& none : runs) {
      // Only runs with the same seed are compared, so a sensible run without such a partner is
      // left out of the count.
      if (none.policy != UpgradePolicy::None || none.seed != sensible.seed) continue;
      ++compared;
      const float sensibleEnd = sensible.complete.value_or(sensible.endTime);
      const float noneEnd = none.complete.value_or(none.endTime);
      // The sensible run must have finished. It then pays back if the other run never finished or
      // finished no earlier: 1800 s against 2000 s pays back, and so does a tie, but 2000 s
      // against 1800 s does not.
      const bool paysBack = sensible.complete && (!none.complete || sensibleEnd <= noneEnd);
      if (paysBack) ++paid;
      md += fmt::format("- seed {0}: sensible {1}, none {2}: {3}\n", sensible.seed, ClockText(sensible.complete),
                        ClockText(none.complete), paysBack ? "pays back" : "does not pay back");
    }
  }
  // With no pair to compare, the section is left out instead of reporting 0 of 0.
  if (compared == 0) return "";
  return fmt::format(
             "Upgrades and hires pay back in {0} of {1} seeds (the sensible player done no later than the "
             "one who buys none):\n\n",
             paid, compared) +
         md;
}

}  // namespace

BalanceTableResult MakeBalanceTable(const std::filesystem::path& folder) {
  BalanceTableResult result;
  std::vector<RunSummary> runs;
  std::error_code failed;
  // A folder that can't be opened gives an empty loop, and the error is reported after it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    // Subfolders without a run.json are passed over without an error line.
    if (!entry.is_directory() || !std::filesystem::exists(entry.path() / "run.json")) continue;
    if (auto run = ReadRun(entry.path(), result.errors)) runs.push_back(std::move(*run));
  }
  if (failed) result.errors.push_back(fmt::format("cannot read {0}: {1}", folder.string(), failed.message()));
  // Grouping by stage below needs equal stages side by side. Policy and seed fix the order of the
  // rows, whatever order the folders are listed in.
  std::sort(runs.begin(), runs.end(), [](const RunSummary& a, const RunSummary& b) {
    return std::tie(a.stage, a.policy, a.seed) < std::tie(b.stage, b.policy, b.seed);
  });
  result.runs = static_cast<int32_t>(runs.size());

  std::string& md = result.markdown;
  md = "# Balance of the stages, played by the simulator\n";
  // Each pass handles the runs from first up to, but not including, last. For stages 1, 1, 2 the
  // slices are 0 to 2 and 2 to 3. The inner loop always accepts the run at first, so no slice is
  // empty and the outer loop moves on.
  for (size_t first = 0; first < runs.size();) {
    size_t last = first;
    while (last < runs.size() && runs[last].stage == runs[first].stage) ++last;
    const std::vector<RunSummary> stage(runs.begin() + static_cast<std::ptrdiff_t>(first),
                                        runs.begin() + static_cast<std::ptrdiff_t>(last));
    md += fmt::format("\n## Stage {0}\n\n", stage.front().stage);
    md += "Pace against the targets (times are game minutes:seconds):\n\n" + PaceTable(stage);
    md += "\n" + PayBack(stage);
    md += "\nWhen each coin place was bought:\n\n" + UnlockTable(stage);
    md += "\nTakings per minute, by 10-minute period of game time:\n\n" + TakingsTable(stage);
    for (const RunSummary& run : stage) {
      // One chart per stage: the sensible run with the lowest seed, as the runs are sorted. Its
      // path is relative to the output folder, so the report's image links resolve from there.
      if (run.policy == UpgradePolicy::Sensible) {
        md += fmt::format("\n![{0}]({0}/chart.png)\n", run.folder);
        break;
      }
    }
    first = last;
  }
  if (runs.empty()) md += "\nNo runs were found.\n";
  return result;
}

}  // namespace Tavrin::Sim
