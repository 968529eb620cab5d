/*
 * Turns the recorded timeline into two rates over a stretch of game time, clipping the stretch to
 * what was played so that a short run isn't diluted.
 */
#include "game/sim/SimTimeline.h"

#include <algorithm>

namespace Tavrin::Sim {

float SimTimeline::IdleShare(int32_t fromMinute, int32_t toMinute) const {
  const int32_t last = std::min(toMinute, static_cast<int32_t>(idleSecondsByMinute.size()));
  float idle = 0.0f;
  float total = 0.0f;
  for (int32_t minute = std::max(0, fromMinute); minute < last; ++minute) {
    idle += idleSecondsByMinute[static_cast<size_t>(minute)];
    // The last minute counts only its played part: with endTime 90, minute 1 adds 30 s.
    total += std::min(60.0f, endTime - 60.0f * static_cast<float>(minute));
  }
  return total > 0.0f ? idle / total : 0.0f;
}

float SimTimeline::TakingsPerMinute(float from, float to) const {
  // Asked for 0 to 120 with endTime 60, it divides by 60 s.
  const float end = std::min(to, endTime);
  if (!(end > from)) return 0.0f;
  int64_t paid = 0;
  for (const SaleRecord& sale : sales) {
    if (sale.time >= from && sale.time < end) paid += sale.amount;
  }
  for (const TipRecord& tip : tips) {
    if (tip.time >= from && tip.time < end) paid += tip.amount;
  }
  return static_cast<float>(paid) * 60.0f / (end - from);
}

}  // namespace Tavrin::Sim
