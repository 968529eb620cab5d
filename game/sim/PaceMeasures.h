#pragma once
// The pace of one simulated game, measured against the targets of the genre: how soon the first
// coin place is paid, the gaps between unlocks, when the shop part (every coin place before the
// cafe's) and the whole stage are done, and how idle the player was in each 10-minute period.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/sim/SimTimeline.h"

namespace Tavrin::Sim {

/// The genre's pace. The time to complete a stage is the stage's own (its targetMinutes); a
/// stage with a cafe has its shop part done in half of it.
struct PaceTargets {
  static constexpr float FirstUnlockSeconds = 30.0f;
  static constexpr float LongestGapSeconds = 180.0f;
  static constexpr float MedianGapSeconds = 120.0f;
  static constexpr float ShopShareOfStage = 0.5f;
  static constexpr float IdleShare = 0.25f;  ///< Below this in every 10-minute period.
  static constexpr int32_t PeriodMinutes = 10;
};

struct PeriodFigure {
  int32_t fromMinute = 0;
  int32_t toMinute = 0;
  float value = 0.0f;
};

struct PaceMeasures {
  float stageTarget = 0.0f;                    ///< Complete within this. [s]
  std::optional<float> shopTarget;             ///< The shop part done within this; nothing without a cafe. [s]
  std::optional<float> firstUnlock;            ///< [s]
  float longestGap = 0.0f;                     ///< Between one unlock and the next, the first included. [s]
  int32_t longestGapOrder = 0;                 ///< The order that came after the longest gap.
  float medianGap = 0.0f;                      ///< [s]
  std::optional<float> shopDone;               ///< Every coin place that is not the cafe's bought. [s]
  std::optional<float> stageDone;              ///< [s]
  std::vector<PeriodFigure> idleShare;         ///< Per PeriodMinutes of game time. [0..1]
  std::vector<PeriodFigure> takingsPerMinute;  ///< Per PeriodMinutes of game time.
  int64_t spentOnUpgrades = 0;

  /// The worst idle period, or nothing when the run was shorter than a minute.
  std::optional<PeriodFigure> WorstIdle() const;
  /// Every target the run missed, in words; empty when it met them all.
  std::vector<std::string> MissedTargets() const;
};

PaceMeasures MeasurePace(const SimTimeline& timeline);

/// The period with the highest value, or nothing when there is none.
std::optional<PeriodFigure> WorstPeriod(const std::vector<PeriodFigure>& periods);

/// m:ss for seconds; "-" for nothing.
std::string ClockText(std::optional<float> seconds);

}  // namespace Tavrin::Sim
