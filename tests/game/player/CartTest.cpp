/*
 * Checks which of a cart's layouts is shown for a carrying level, and which place answers for a
 * given object index. The fixture builds the tree of cart, layouts, slots and places and links it
 * through the components' lists. Init then picks the layout, and lookups answer null until it has
 * done so. The last test checks the same choice between a single place and bundle places on a hand
 * slot.
 */
#include "game/floor/Cart.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/player/OnHandObject.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/LogCapture.h"

namespace Tavrin::Testing {
namespace {

/// A cart with one layout per entry of slotsPerLevel, each slot holding placesPerSlot places.
class CartTest : public ::testing::Test {
 protected:
  // Objects are linked in creation order, so a list index equals the level, slot or place number.
  // For example, ({2, 3, 4}, 1) makes three layouts holding nine slots with one place each, while
  // an empty list makes a cart with no layouts.
  Cart& BuildCart(const std::vector<int32_t>& slotsPerLevel, int32_t placesPerSlot) {
    Engine::GameObject& cartObject = world.Create("Cart");
    cart = &cartObject.AddComponent<Cart>();
    for (size_t level = 0; level < slotsPerLevel.size(); ++level) {
      Engine::GameObject& layoutObject = world.Create("Level" + std::to_string(level), &cartObject.GetTransform());
      auto& layout = layoutObject.AddComponent<CartLevel>();
      for (int32_t slot = 0; slot < slotsPerLevel[level]; ++slot) {
        Engine::GameObject& slotObject = world.Create("Slot" + std::to_string(slot), &layoutObject.GetTransform());
        auto& places = slotObject.AddComponent<CartObject>();
        for (int32_t place = 0; place < placesPerSlot; ++place) {
          places.miniTransList.emplace_back(world.Create("Place", &slotObject.GetTransform()).GetTransform());
        }
        layout.cartObjectList.emplace_back(places);
      }
      cart->levelObject.emplace_back(layout);
    }
    return *cart;
  }
  // Needs BuildCart to have run. ActiveSelf reads each layout's own switch, whatever the state of
  // its parents.
  std::vector<bool> ShownLayouts() const {
    std::vector<bool> shown;
    for (const auto& level : cart->levelObject) shown.push_back(level->GetGameObject().ActiveSelf());
    return shown;
  }

  ScopedConfig config;
  Engine::Testing::TestWorld world;
  Cart* cart = nullptr;
};

struct LayoutCase {
  const char* name;
  int32_t stackLevel;
  std::vector<bool> shown;
  int32_t maxCount;
  // How many errors Init is expected to log: none for a level in range, one when it has to clamp.
  size_t errors;
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class CartLayoutTest : public CartTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CartLayoutTest, ShowsTheLayoutOfTheCarryingLevel) {
  const LayoutCase& c = GetParam();
  // Each layout has a different number of slots, so MaxCount alone tells which one was chosen.
  BuildCart({2, 3, 4}, 1);
  Engine::Testing::LogCapture log;
  cart->Init(c.stackLevel);
  EXPECT_EQ(ShownLayouts(), c.shown);
  // Asserted, not just expected, because the next line dereferences it.
  ASSERT_NE(cart->CurLevel(), nullptr);
  EXPECT_EQ(cart->CurLevel()->MaxCount(), c.maxCount);
  EXPECT_EQ(log.Errors().size(), c.errors);
}

INSTANTIATE_TEST_SUITE_P(Levels, CartLayoutTest,
                         ::testing::Values(LayoutCase{"First", 0, {true, false, false}, 2, 0},
                                           LayoutCase{"Last", 2, {false, false, true}, 4, 0},
                                           LayoutCase{"PastTheLastClampsToIt", 7, {false, false, true}, 4, 1},
                                           LayoutCase{"BelowZeroClampsToTheFirst", -1, {true, false, false}, 2, 1}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(CartTest, PlacesOutsideTheLayoutAnswerNothing) {
  // Four slots of four places make 3 the last valid index for both slot and place, so 4 tests the
  // first one outside each range.
  BuildCart({4}, 4);
  EXPECT_EQ(cart->GetObjectTransform(0, false, 0), nullptr);  // No layout shown yet.
  cart->Init(0);
  const CartLevel& layout = *cart->CurLevel();
  EXPECT_EQ(cart->GetObjectTransform(3, false, 0), layout.GetTargetTrans(3));
  EXPECT_NE(cart->GetObjectTransform(3, false, 0), nullptr);
  EXPECT_EQ(cart->GetObjectTransform(4, false, 0), nullptr);
  EXPECT_EQ(cart->GetObjectTransform(-1, false, 0), nullptr);
  // With the flag set, the last argument picks a place inside the slot's bundle, so both indexes
  // have to be in range.
  EXPECT_EQ(cart->GetObjectTransform(3, true, 3), layout.cartObjectList[3]->GetMiniTrans(3));
  EXPECT_EQ(cart->GetObjectTransform(3, true, 4), nullptr);
  EXPECT_EQ(cart->GetObjectTransform(4, true, 0), nullptr);
}

TEST_F(CartTest, ACartWithoutLayoutsShowsNothingAndSaysSo) {
  BuildCart({}, 0);
  Engine::Testing::LogCapture log;
  // Level 0 cannot be clamped to anything here, so Init logs one error and leaves the current
  // layout null.
  cart->Init(0);
  EXPECT_EQ(cart->CurLevel(), nullptr);
  EXPECT_EQ(cart->GetObjectTransform(0, false, 0), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(CartTest, AHandSlotAnswersItsSinglePlaceOrItsBundlePlaces) {
  Engine::GameObject& slot = world.Create("Hand");
  auto& hand = slot.AddComponent<OnHandObject>();
  Engine::Transform& single = world.Create("Single", &slot.GetTransform()).GetTransform();
  auto& bundle = world.Create("Bundle", &slot.GetTransform()).AddComponent<CartObject>();
  bundle.miniTransList.emplace_back(world.Create("Place0").GetTransform());
  hand.standardObjectTrans = single;
  hand.miniTrans = bundle;
  // Index 5 lies outside the one-place bundle, yet the single place is answered: the index counts
  // only when the flag is set.
  EXPECT_EQ(hand.GetTargetTrans(false, 5), &single);
  EXPECT_EQ(hand.GetTargetTrans(true, 0), bundle.miniTransList[0].Get());
  EXPECT_EQ(hand.GetTargetTrans(true, 1), nullptr);
}

}  // namespace
}  // namespace Tavrin::Testing
