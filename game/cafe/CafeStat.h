#pragma once
// The cafe's balance by table level, and the machine's level.
#include <cstdint>
#include <vector>

namespace Tavrin {

/// Authored per stage; every list is indexed by a table's level (0 = first level). A level past
/// a list's end reuses its last entry.
class CafeStat {
 public:
  std::vector<float> tableTimerTimePerCup;  ///< Seconds one cup lasts on a table of that level, > 0.
  std::vector<int32_t> tipCount;            ///< Money notes one seated customer lays per cup, >= 0.
  std::vector<int32_t> tipPrice;            ///< Money one seated customer tips per cup, >= 0.

  /// Each lookup gives list[min(level, count - 1)]; false (value untouched) for a negative level
  /// or an empty list.
  bool GetByTimerTimeByLevel(int32_t level, float& value) const;
  bool GetByTipCountByLevel(int32_t level, int32_t& value) const;
  bool GetByTipPriceByLevel(int32_t level, int32_t& value) const;
};

/// The machine level of a running stage: 0 = one machine, each level-up shows the next machine.
class CafeMachineStat {
 public:
  int32_t curLevel = 0;
  int32_t CurLevel() const { return curLevel; }
  void LevelUp() { ++curLevel; }
};

}  // namespace Tavrin
