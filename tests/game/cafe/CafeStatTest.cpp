/*
 * Checks that a level past the end of a CafeStat list reads the last entry, while a negative level
 * or an empty list returns false and leaves the caller's output as it was.
 */
#include "game/cafe/CafeStat.h"

#include <gtest/gtest.h>

namespace Tavrin {
namespace {

TEST(CafeStatTest, LookupsClampToTheLastEntryAndRefuseNegativeLevels) {
  CafeStat stat;
  stat.tableTimerTimePerCup = {5.0f, 4.0f, 3.0f};
  stat.tipCount = {1, 2, 3};
  stat.tipPrice = {10, 20, 30};
  struct Case {
    int32_t level;
    bool found;
    float time;
    int32_t count;
    int32_t price;
  };
  // Level 5 lies past the three entries and reads index 2, giving 3.0, 3 and 30. Level -1 expects
  // the -7 the outputs start with, which no list holds.
  const Case cases[] = {
      {0, true, 5.0f, 1, 10}, {2, true, 3.0f, 3, 30}, {5, true, 3.0f, 3, 30}, {-1, false, -7.0f, -7, -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    float time = -7.0f;
    int32_t count = -7;
    int32_t price = -7;
    EXPECT_EQ(stat.GetByTimerTimeByLevel(c.level, time), c.found);
    EXPECT_EQ(stat.GetByTipCountByLevel(c.level, count), c.found);
    EXPECT_EQ(stat.GetByTipPriceByLevel(c.level, price), c.found);
    EXPECT_FLOAT_EQ(time, c.time);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(price, c.price);
  }
}

TEST(CafeStatTest, AnEmptyListFindsNothing) {
  const CafeStat stat;
  int32_t price = -7;
  EXPECT_FALSE(stat.GetByTipPriceByLevel(0, price));
  EXPECT_EQ(price, -7);
}

}  // namespace
}  // namespace Tavrin
