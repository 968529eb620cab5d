/*
 * Checks how DestinationData hands out slots: as a queue, as any free slot, by index, and from an
 * empty list. Handing out a slot also marks it full, so the tests use GetPointByIndex to set up
 * occupied slots and must free a slot before it can be given out again.
 */
#include <gtest/gtest.h>

#include "game/agents/DestinationData.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;

namespace {

class DestinationDataTest : public ::testing::Test {
 protected:
  Engine::Testing::TestWorld world;
  DestinationData MakeSlots(int count) {
    DestinationData data;
    for (int i = 0; i < count; ++i) data.destinations.emplace_back(world.Create("Slot").AddComponent<DestinationPoint>());
    data.Init();
    return data;
  }
};

TEST_F(DestinationDataTest, QueueNewcomerLinesUpBehindTheLastOccupiedSlot) {
  struct Case {
    std::vector<int> occupied;
    int expected;  // -1: no slot.
  };
  // A gap in front of an occupied slot is not filled: with 0 and 3 taken, slots 1 and 2 are free
  // but the queue has no place, while {2} gives 3.
  const Case cases[] = {{{}, 0}, {{0}, 1}, {{0, 1, 2}, 3}, {{3}, -1}, {{1, 3}, -1}, {{0, 3}, -1}, {{2}, 3}};
  for (const Case& c : cases) {
    DestinationData queue = MakeSlots(4);
    for (int index : c.occupied) queue.GetPointByIndex(index);
    DestinationPoint* point = nullptr;
    const bool found = queue.GetEmptyPointBySequence(point);
    EXPECT_EQ(found, c.expected >= 0);
    EXPECT_EQ(point ? point->Index() : -1, c.expected);
    if (point) {
      EXPECT_TRUE(point->IsFull());
    }
  }
}

TEST_F(DestinationDataTest, RandomFreeSlotAndClear) {
  DestinationData table = MakeSlots(3);
  table.GetPointByIndex(0);
  table.GetPointByIndex(2);
  for (int i = 0; i < 5; ++i) {
    DestinationData copy = table;
    DestinationPoint* point = nullptr;
    ASSERT_TRUE(copy.GetEmptyPoint(point));
    EXPECT_EQ(point->Index(), 1);  // The one free slot, every time.
    // GetEmptyPoint has filled the slot, so it is handed back for the next pass.
    point->SetIsFull(false);
  }
  DestinationPoint* point = nullptr;
  ASSERT_TRUE(table.GetEmptyPoint(point));
  EXPECT_FALSE(table.CanUse());
  // The pointer still holds slot 1 here; a failed search must reset it to null.
  EXPECT_FALSE(table.GetEmptyPoint(point));
  EXPECT_EQ(point, nullptr);
  table.Clear();
  EXPECT_TRUE(table.CanUse());
  EXPECT_TRUE(table.GetEmptyByIndex(1));
  EXPECT_FALSE(table.GetEmptyByIndex(7));
}

TEST_F(DestinationDataTest, EmptyListAnswersNothing) {
  DestinationData none;
  none.Init();
  none.Clear();
  DestinationPoint* point = nullptr;
  EXPECT_FALSE(none.CanUse());
  EXPECT_FALSE(none.GetEmptyPoint(point));
  EXPECT_FALSE(none.GetEmptyPointBySequence(point));
  EXPECT_EQ(none.GetPoint(), nullptr);
  EXPECT_EQ(none.GetPointByIndex(0), nullptr);
}

}  // namespace
