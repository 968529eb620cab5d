// Paying into a coin place from its pad: the growing payment step, the money checks, the fill.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "game/data/Const.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/coinplaces/CoinPlaceFixture.h"

namespace Tavrin::Testing {
namespace {

class CoinPlacePaymentTest : public CoinPlaceFixture {};

TEST_F(CoinPlacePaymentTest, ThePaymentStepGrowsWithPriceOverTenPerSecondAndTheFirstActionPaysNothing) {
  // Price 20: a step of 0.04 per action, so 1 a time until bought at the 21st action.
  for (const auto& [price, boughtAt] : {std::pair{20, 21}, std::pair{100, 29}, std::pair{1000, 31}}) {
    SCOPED_TRACE(price);
    BuildWithPlaces({Layout(CoinPlaceType::Casher, price)});
    flow->AddMoney(100000);
    StepOn();
    const float ratio = static_cast<float>(price) / 10.0f;
    EXPECT_FLOAT_EQ(pads[0]->Ratio(), ratio);
    const float h = world.App().GetClock().FixedDeltaTime();
    ASSERT_FLOAT_EQ(h, 0.02f);

    float addPrice = 1.0f;
    int32_t paid = 0;
    int32_t action = 0;
    while (!places[0]->IsBought() && action < 500) {
      ++action;
      const int32_t before = Money();
      Act();
      addPrice += h * ratio;
      EXPECT_FLOAT_EQ(pads[0]->AddPrice(), addPrice) << action;
      const int32_t due = price - paid;
      const int32_t expected = action == 1 ? 0 : std::min(static_cast<int32_t>(addPrice), due);
      EXPECT_EQ(before - Money(), expected) << action;
      paid += expected;
      EXPECT_EQ(places[0]->NowMoney(), paid) << action;
    }
    EXPECT_EQ(paid, price);
    EXPECT_EQ(action, boughtAt);
    TearDownStage();
  }
}

TEST_F(CoinPlacePaymentTest, APaymentNeverTakesMoreThanThePlayerHas) {
  BuildWithPlaces({Layout(CoinPlaceType::Casher, 10000)});
  places[0]->AddMoney(9990);  // 10 left to pay.
  flow->AddMoney(3);
  const int32_t money = Money();
  ASSERT_EQ(money, 3);
  StepOn();
  Act();  // The step is already 21, the remaining price 10; the player has 3.
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(places[0]->NowMoney(), 9993);
  EXPECT_EQ(Label(), "7");

  StopSounds();
  Act();  // No money: nothing is paid and no note flies.
  EXPECT_EQ(places[0]->NowMoney(), 9993);
  EXPECT_FALSE(IsPlaying(Const::Sound::Cost_Money));
}

TEST_F(CoinPlacePaymentTest, NothingIsPaidWhileThePlayerSteers) {
  BuildWithPlaces({Layout(CoinPlaceType::Casher, 20)});
  flow->AddMoney(50);
  const int32_t money = Money();
  StepOn();
  SetSteering(true);
  for (int i = 0; i < 5; ++i) Act();
  EXPECT_EQ(Money(), money);
  EXPECT_FLOAT_EQ(pads[0]->AddPrice(), 1.0f);
  SetSteering(false);
  Act();
  Act();
  EXPECT_EQ(money - Money(), 1);
}

TEST_F(CoinPlacePaymentTest, LeavingThePadRestartsTheStepAndKeepsWhatWasPaid) {
  BuildWithPlaces({Layout(CoinPlaceType::Casher, 1000)});
  flow->AddMoney(5000);
  StepOn();
  for (int i = 0; i < 4; ++i) Act();
  const int32_t paid = places[0]->NowMoney();
  ASSERT_GT(paid, 0);
  EXPECT_TRUE(places[0]->IsHold());
  StepOff();
  EXPECT_FLOAT_EQ(pads[0]->AddPrice(), 1.0f);
  EXPECT_FALSE(places[0]->IsHold());
  EXPECT_EQ(places[0]->NowMoney(), paid);

  StepOn();
  Act();  // Knows what is left from before, so it pays at once, with the step back near 1.
  EXPECT_EQ(places[0]->NowMoney(), paid + 3);
}

TEST_F(CoinPlacePaymentTest, EveryActionFliesANoteThatLandsOnThePlaceAndReturnsToThePool) {
  BuildWithPlaces({Layout(CoinPlaceType::Casher, 100)});
  flow->AddMoney(100);
  StepOn();
  StopSounds();
  Act();
  EXPECT_TRUE(IsPlaying(Const::Sound::Cost_Money));
  EXPECT_EQ(haptics->Played().size(), 1u);
  Act();
  world.StepSeconds(CoinPlaceFootHold::JumpDuration + 0.1f);
  EXPECT_EQ(pool->IdleCount(Const::Key::Money), 2u);
}

TEST_F(CoinPlacePaymentTest, TheFillBarShowsThePaidShareAndTheLabelWhatIsLeft) {
  BuildWithPlaces({Layout(CoinPlaceType::Casher, 20)});
  EXPECT_EQ(Label(), "20");
  EXPECT_FLOAT_EQ(FillShare(), 0.0f);
  places[0]->AddMoney(1);  // 1 / 20 shows at least a tenth.
  world.StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(FillShare(), 0.1f);
  EXPECT_EQ(Label(), "19");
  places[0]->AddMoney(9);
  world.StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(FillShare(), 0.5f);
  EXPECT_EQ(places[0]->NeedMoney(), 10);
}

TEST_F(CoinPlacePaymentTest, APlacePricedZeroOrLessIsBoughtAtItsFirstAction) {
  for (const int32_t price : {0, -5}) {
    SCOPED_TRACE(price);
    BuildWithPlaces({Layout(CoinPlaceType::NewMap, price), Layout(CoinPlaceType::Casher, 10, 1)});
    ASSERT_EQ(Money(), 0);  // Nothing is due, so no money is needed.
    StepOn();
    Act();
    EXPECT_TRUE(places[0]->IsBought());
    EXPECT_EQ(flow->CoinPlaceOrder(), 1);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(Shown(1));
    Act();  // Bought: nothing more happens.
    EXPECT_EQ(flow->CoinPlaceOrder(), 1);
    TearDownStage();
  }
}

}  // namespace
}  // namespace Tavrin::Testing
