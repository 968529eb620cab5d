/*
 * Looks up the cafe's balance values by table level, with one shared template behind the three
 * getters.
 */
#include "game/cafe/CafeStat.h"

#include <algorithm>

namespace Tavrin {

namespace {
template <typename T>
bool ByLevel(const std::vector<T>& list, int32_t level, T& value) {
  // Tested before the cast, which would turn -1 into a huge position and pick the last entry.
  if (level < 0 || list.empty()) return false;
  const size_t position = std::min(static_cast<size_t>(level), list.size() - 1);
  value = list[position];
  return true;
}
}  // namespace

bool CafeStat::GetByTimerTimeByLevel(int32_t level, float& value) const {
  return ByLevel(tableTimerTimePerCup, level, value);
}
bool CafeStat::GetByTipCountByLevel(int32_t level, int32_t& value) const { return ByLevel(tipCount, level, value); }
bool CafeStat::GetByTipPriceByLevel(int32_t level, int32_t& value) const { return ByLevel(tipPrice, level, value); }

}  // namespace Tavrin
