/*
 * Pins down how the stack orders, counts and gives back items of several kinds. Items are
 * components in a test world, pushed together with their kind. The slot count depends on the
 * configured bundle size for bundle kinds, so the table tests set that size before pushing and
 * record the counts after every push and pop. The other tests cover the order of removal, unknown
 * and emptied kinds, and items destroyed while still stacked.
 */
#include "game/player/CustomStack.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/player/MiniChocoBundle.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/LogCapture.h"

namespace Tavrin::Testing {
namespace {

/// The smallest carried thing: a kind on an engine object.
class TestItem : public Engine::Component {
 public:
  ChocoType kind = ChocoType::Dulcett;
  ChocoType Key() const { return kind; }
};

constexpr ChocoType Bundle = ChocoType::MiniChoco_Dulcett;
constexpr ChocoType Single = ChocoType::Dulcett;
constexpr ChocoType Other = ChocoType::Glimms;

class CustomStackTest : public ::testing::Test {
 protected:
  // Makes a new world object on each call, so two items of one kind can still be told apart by
  // address.
  TestItem& Item(ChocoType kind) {
    auto& item = world.Create("Item").AddComponent<TestItem>();
    item.kind = kind;
    return item;
  }

  ScopedConfig config;
  Engine::Testing::TestWorld world;
  CustomStack<TestItem> stack{1000};
};

// Entry i of each table is the value after push or pop number i + 1, so each table needs as many
// entries as there are pushes.
struct CountingCase {
  const char* name;
  int32_t bundleSize;
  ChocoType kind;
  int32_t pushes;
  std::vector<int32_t> countAfterPush;
  std::vector<int32_t> bundleAfterPush;
  std::vector<int32_t> countAfterPop;
  std::vector<int32_t> bundleAfterPop;
  friend void PrintTo(const CountingCase& c, std::ostream* os) { *os << c.name; }
};

class CustomStackCountingTest : public CustomStackTest, public ::testing::WithParamInterface<CountingCase> {};

TEST_P(CustomStackCountingTest, PushAndPopCountSlotsByTheirOwnRules) {
  const CountingCase& c = GetParam();
  config->bundleCount = c.bundleSize;
  std::vector<int32_t> counts, bundles;
  for (int32_t i = 0; i < c.pushes; ++i) {
    stack.Push(c.kind, &Item(c.kind));
    counts.push_back(stack.GetAllCount());
    bundles.push_back(stack.BundleCount());
  }
  EXPECT_EQ(counts, c.countAfterPush);
  EXPECT_EQ(bundles, c.bundleAfterPush);
  counts.clear();
  bundles.clear();
  for (int32_t i = 0; i < c.pushes; ++i) {
    EXPECT_NE(stack.Pop(c.kind), nullptr);
    counts.push_back(stack.GetAllCount());
    bundles.push_back(stack.BundleCount());
  }
  EXPECT_EQ(counts, c.countAfterPop);
  EXPECT_EQ(bundles, c.bundleAfterPop);
}

// With bundles of three, a push adds a slot when the number of items reaches a multiple of three,
// and a pop takes one off when the number left is such a multiple, stopping at zero. Four items
// therefore go from 1 to 0 slots on the first pop, which leaves three. Six go 2, 2, 1, 1, 1, 0.
// The count depends on the path: three items read 1 on the way up but 0 on the way down from four.
INSTANTIATE_TEST_SUITE_P(
    Tables, CustomStackCountingTest,
    ::testing::Values(
        CountingCase{"FourBundleItemsOfThree", 3, Bundle, 4, {0, 0, 1, 1}, {1, 2, 3, 4}, {0, 0, 0, 0}, {3, 2, 1, 0}},
        CountingCase{"SixBundleItemsOfThree",
                     3,
                     Bundle,
                     6,
                     {0, 0, 1, 1, 1, 2},
                     {1, 2, 3, 4, 5, 6},
                     {2, 2, 1, 1, 1, 0},
                     {5, 4, 3, 2, 1, 0}},
        CountingCase{"BundlesOfOneCountLikeSingles", 1, Bundle, 3, {1, 2, 3}, {1, 2, 3}, {2, 1, 0}, {2, 1, 0}},
        CountingCase{"SingleKindIgnoresBundleSize", 3, Single, 3, {1, 2, 3}, {0, 0, 0}, {2, 1, 0}, {0, 0, 0}},
        CountingCase{"BundleSizeZeroReadsAsOne", 0, Bundle, 3, {1, 2, 3}, {1, 2, 3}, {2, 1, 0}, {2, 1, 0}},
        CountingCase{"NegativeBundleSizeReadsAsOne", -4, Bundle, 2, {1, 2}, {1, 2}, {1, 0}, {1, 0}}),
    [](const ::testing::TestParamInfo<CountingCase>& info) { return std::string(info.param.name); });

TEST_F(CustomStackTest, PopByKindRemovesTheLastKeyWhateverKindLeft) {
  stack.Push(Single, &Item(Single));
  auto& b = Item(Other);
  stack.Push(Other, &b);
  ASSERT_NE(stack.Pop(Single), nullptr);
  // The key list is kept apart from the items of each kind: {Single, Other} loses its last entry
  // although the item taken was a Single. What remains in the list therefore need not match the
  // kind of the item left.
  EXPECT_EQ(stack.KeyList(), std::vector<ChocoType>{Single});
  EXPECT_EQ(stack.GetKey(), Single);
  EXPECT_EQ(stack.GetCountByKey(Single), 0);
  EXPECT_EQ(stack.GetCountByKey(Other), 1);
  EXPECT_EQ(stack.GetPeekByKey(Other), &b);
}

TEST_F(CustomStackTest, PopWithoutKindTakesTheFirstPushedKindsTopItem) {
  auto& firstA = Item(Single);
  auto& b = Item(Other);
  auto& secondA = Item(Single);
  stack.Push(Single, &firstA);
  stack.Push(Other, &b);
  stack.Push(Single, &secondA);
  EXPECT_EQ(stack.Pop(), &secondA);
  // Other was pushed after firstA, yet firstA leaves first: the kind pushed earliest is emptied
  // before the next kind is touched.
  EXPECT_EQ(stack.Pop(), &firstA);
  EXPECT_EQ(stack.Pop(), &b);
  EXPECT_EQ(stack.Pop(), nullptr);
  EXPECT_EQ(stack.GetAllCount(), 0);
}

TEST_F(CustomStackTest, MissingAndEmptyKindsChangeNothing) {
  EXPECT_EQ(stack.GetKey(), ChocoType::MAX);
  EXPECT_EQ(stack.Pop(Single), nullptr);
  stack.Push(Single, &Item(Single));
  EXPECT_EQ(stack.Pop(Other), nullptr);
  ASSERT_NE(stack.Pop(Single), nullptr);
  EXPECT_EQ(stack.Pop(Single), nullptr);  // Known kind, empty stack.
  EXPECT_EQ(stack.GetAllCount(), 0);
  // A kind that has been emptied stays known and answers 0 and an empty list. After Clear it is
  // unknown and answers -1 and no list.
  EXPECT_EQ(stack.GetCountByKey(Single), 0);
  EXPECT_EQ(stack.GetPeekByKey(Single), nullptr);
  ASSERT_TRUE(stack.GetListByKey(Single).has_value());
  EXPECT_TRUE(stack.GetListByKey(Single)->empty());

  stack.Clear();
  EXPECT_EQ(stack.GetCountByKey(Single), -1);
  EXPECT_FALSE(stack.GetListByKey(Single).has_value());
  EXPECT_EQ(stack.MaxCount(), 1000);
}

TEST_F(CustomStackTest, ListsWalkKindsInFirstPushOrderNewestFirst) {
  auto& a1 = Item(Single);
  auto& b1 = Item(Other);
  auto& a2 = Item(Single);
  stack.Push(Single, &a1);
  stack.Push(Other, &b1);
  stack.Push(Single, &a2);
  // The same order in which repeated Pop calls without a kind would hand the items out.
  EXPECT_EQ(stack.GetAllObjects(), (std::vector<TestItem*>{&a2, &a1, &b1}));
  EXPECT_EQ(*stack.GetListByKey(Single), (std::vector<TestItem*>{&a2, &a1}));
}

TEST_F(CustomStackTest, PopOfADestroyedItemAnswersNothingAndKeepsTheCounts) {
  auto& kept = Item(Single);
  auto& destroyed = Item(Single);
  stack.Push(Single, &kept);
  stack.Push(Single, &destroyed);
  world.App().Destroy(destroyed.GetGameObject());
  // The step lets the requested destruction take effect before the stack is asked for the item.
  world.Step();

  // Null here does not mean that the stack is empty. The dead entry is removed, but the count and
  // the key list stay at 2, and the next Pop returns the surviving item.
  EXPECT_EQ(stack.Pop(), nullptr);
  EXPECT_EQ(stack.GetAllCount(), 2);
  EXPECT_EQ(stack.KeyList().size(), 2u);
  EXPECT_EQ(stack.Pop(), &kept);  // The destroyed one is gone from the stack.
}

TEST(MiniChocoBundleTest, UnusableBundleSizeIsReportedOnceWhenChecked) {
  ScopedConfig config;
  Engine::Testing::LogCapture log;
  config->bundleCount = 0;
  // Size quietly reads 0 as 1; only CheckConfigured logs the error. Both follow the config at the
  // time of the call, so the later change to 4 shows at once.
  EXPECT_EQ(MiniChocoBundle::Size(), 1);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_FALSE(MiniChocoBundle::CheckConfigured());
  EXPECT_EQ(log.Errors().size(), 1u);
  config->bundleCount = 4;
  EXPECT_TRUE(MiniChocoBundle::CheckConfigured());
  EXPECT_EQ(MiniChocoBundle::Size(), 4);
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace Tavrin::Testing
