/*
 * Boils a recorded game timeline down to a few pace figures and compares them with the targets.
 * MeasurePace fills a PaceMeasures, targets included, from unlock times, completion and per-period
 * shares; MissedTargets then reads only that struct and the fixed limits. Times that were never
 * reached stay empty optionals, which count as missed and print as a dash.
 */
#include "game/sim/PaceMeasures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Tavrin::Sim {

// Rounds to whole seconds before splitting, so 59.6 reads 1:00 and not 0:60, and 125.4 reads 2:05.
std::string ClockText(std::optional<float> seconds) {
  if (!seconds) return "-";
  const auto whole = static_cast<int32_t>(std::lround(*seconds));
  return fmt::format("{0}:{1:02}", whole / 60, whole % 60);
}

// Among equal values the earliest period wins, as max_element returns the first maximum. The empty
// check has to come first because the result is dereferenced.
std::optional<PeriodFigure> WorstPeriod(const std::vector<PeriodFigure>& periods) {
  if (periods.empty()) return std::nullopt;
  return *std::max_element(periods.begin(), periods.end(),
                           [](const PeriodFigure& a, const PeriodFigure& b) { return a.value < b.value; });
}

std::optional<PeriodFigure> PaceMeasures::WorstIdle() const { return WorstPeriod(idleShare); }

// A time or gap exactly on its limit still passes, while an idle share exactly on its limit is a
// miss.
std::vector<std::string> PaceMeasures::MissedTargets() const {
  std::vector<std::string> missed;
  if (!firstUnlock || *firstUnlock > PaceTargets::FirstUnlockSeconds) {
    missed.push_back(fmt::format("first coin place paid at {0}", ClockText(firstUnlock)));
  }
  if (longestGap > PaceTargets::LongestGapSeconds) {
    missed.push_back(fmt::format("a gap of {0} before order {1}", ClockText(longestGap), longestGapOrder));
  }
  if (medianGap > PaceTargets::MedianGapSeconds) {
    missed.push_back(fmt::format("median gap {0}", ClockText(medianGap)));
  }
  // Without a cafe shopTarget is empty and the shop part is not judged.
  if (shopTarget && (!shopDone || *shopDone > *shopTarget)) {
    missed.push_back(fmt::format("shop part done at {0}", ClockText(shopDone)));
  }
  if (!stageDone || *stageDone > stageTarget) {
    missed.push_back(fmt::format("stage done at {0}", ClockText(stageDone)));
  }
  for (const PeriodFigure& period : idleShare) {
    if (period.value >= PaceTargets::IdleShare) {
      missed.push_back(
          fmt::format("idle {0:.0f} % in minutes {1}-{2}", period.value * 100.0f, period.fromMinute, period.toMinute));
    }
  }
  return missed;
}

PaceMeasures MeasurePace(const SimTimeline& timeline) {
  PaceMeasures pace;
  pace.stageTarget = timeline.targetTime;
  if (timeline.cafePlaceCount > 0) pace.shopTarget = timeline.targetTime * PaceTargets::ShopShareOfStage;
  // Sorted as a copy because the timeline is const; the gaps and the shop count below both rely on
  // time order.
  std::vector<UnlockRecord> unlocks = timeline.unlocks;
  std::sort(unlocks.begin(), unlocks.end(),
            [](const UnlockRecord& a, const UnlockRecord& b) { return a.time < b.time; });
  if (!unlocks.empty()) pace.firstUnlock = unlocks.front().time;

  std::vector<float> gaps;
  // Starting from 0 makes the time up to the first unlock a gap too: unlocks at 20, 100 and 400 s
  // give gaps of 20, 80 and 300.
  float previous = 0.0f;
  for (const UnlockRecord& unlock : unlocks) {
    const float gap = unlock.time - previous;
    gaps.push_back(gap);
    if (gap > pace.longestGap) {
      pace.longestGap = gap;
      pace.longestGapOrder = unlock.order;
    }
    previous = unlock.time;
  }
  // Time since the last unlock counts too while the stage is not done.
  if (!timeline.IsComplete() && timeline.endTime - previous > pace.longestGap) {
    // This open stretch can only become the longest gap; it is not added to gaps, so the median
    // covers finished gaps alone. With order 7 unlocked last, the gap is reported before order 8.
    pace.longestGap = timeline.endTime - previous;
    pace.longestGapOrder = unlocks.empty() ? 1 : unlocks.back().order + 1;
  }
  if (!gaps.empty()) {
    std::sort(gaps.begin(), gaps.end());
    const size_t middle = gaps.size() / 2;
    // An even count takes the mean of the two middle gaps: 20, 80, 100 and 300 give 90.
    pace.medianGap = gaps.size() % 2 ? gaps[middle] : 0.5f * (gaps[middle - 1] + gaps[middle]);
  }

  const int32_t shopPlaces = timeline.coinPlaceCount - timeline.cafePlaceCount;
  int32_t shopBought = 0;
  for (const UnlockRecord& unlock : unlocks) {
    if (unlock.cafe) continue;
    // With 12 coin places, 4 of them the cafe's, the eighth purchase outside the cafe sets the
    // time. With fewer bought it stays empty.
    if (++shopBought == shopPlaces) pace.shopDone = unlock.time;
  }
  if (timeline.IsComplete()) pace.stageDone = timeline.completeTime;

  // A started minute counts as a whole one, so 610 s gives 11. The small subtraction keeps a run
  // that ends a hair late, such as 600.03 s, at 10.
  const int32_t minutes = static_cast<int32_t>(std::ceil(timeline.endTime / 60.0f - 1e-3f));
  for (int32_t from = 0; from < minutes; from += PaceTargets::PeriodMinutes) {
    // The last period is cut at the end of the run: 25 minutes give 0-10, 10-20 and 20-25.
    const int32_t to = std::min(from + PaceTargets::PeriodMinutes, minutes);
    pace.idleShare.push_back({from, to, timeline.IdleShare(from, to)});
    // Takes its bounds in seconds, unlike IdleShare above, which takes minutes.
    pace.takingsPerMinute.push_back({from, to, timeline.TakingsPerMinute(60.0f * from, 60.0f * to)});
  }
  if (!timeline.money.empty()) pace.spentOnUpgrades = timeline.money.back().spentOnUpgrades;
  return pace;
}

}  // namespace Tavrin::Sim
