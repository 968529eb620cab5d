// Cashiers: hired at the cashier coin place's spot on the counter pad, they make the counter
// serve by itself, and they are hired again when the stage starts over.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/agents/Casher.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterBuilders.h"
#include "game/floor/CounterFootHold.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/CoinPlaceBuilder.h"
#include "game/flow/InGameFlowManager.h"
#include "tests/game/staff/StaffWorld.h"

namespace Tavrin::Testing {
namespace {

// Follows the counter from unattended to serving by itself, watched through AutoCashier.
// BuildStore assigns counter and place, so it has to run before either is used, and again after
// TearDownStage, because both point into the stage that was torn down. One test hires by paying
// the coin place and then restarts; the other hires straight from the roster and calls
// LookAtCounter by hand. Cashier asks the roster on each call and so finds the current agent after
// a rebuild.
class CashierTest : public StaffWorld {
 protected:
  void BuildStore() {
    BuildStage([this] {
      AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f});
      CounterLayout layout;
      layout.position = {6.0f, 0.0f, -3.0f};
      const BuiltCounter built = BuildCounter(world.ActiveScene(), layout);
      counter = &built.counter;
      Engine::GameObject& spot = world.Create("CasherPos");
      // The hired cashier takes its position from casherPos, so this spot is laid exactly on the
      // counter pad.
      spot.GetTransform().SetPosition(built.counterPad.GetTransform().Position());
      CoinPlaceLayout hire;
      hire.name = "HireCasher";
      hire.type = CoinPlaceType::HireCasher;
      hire.price = 50;
      hire.order = 1;  // Opening the first table took order 0.
      hire.position = {2.0f, 0.0f, -6.0f};
      hire.casherPos = &spot.GetTransform();
      place = &BuildCoinPlace(world.ActiveScene(), hire).place;
    });
  }
  // Null when nobody is hired or the first entry is not a Casher, so check the result before using
  // it.
  Casher* Cashier() const {
    const std::vector<HFSMBase*> hired = roster->GetStaffList(Const::StaffKey::Casher);
    return hired.empty() ? nullptr : dynamic_cast<Casher*>(hired.front());
  }

  Counter* counter = nullptr;
  CoinPlace* place = nullptr;
};

TEST_F(CashierTest, ACashierHiredOnTheCounterPadServesTheCounterForGoodAlsoAfterARestart) {
  BuildStore();
  counter->GetGameObject().SetActive(true);
  counter->Open();
  world.Step(2);
  ASSERT_FALSE(counter->AutoCashier());

  // Paying the whole outstanding sum in one go buys the place, and the purchase does the hiring.
  place->AddMoney(place->NeedMoneyCount());
  ASSERT_TRUE(place->IsBought());
  Casher* cashier = Cashier();
  ASSERT_NE(cashier, nullptr);
  EXPECT_EQ(cashier->GetTransform().Position(), place->CasherPos()->Position());
  EXPECT_TRUE(cashier->GetGameObject().CompareTag(Const::Tag::Casher));
  ASSERT_TRUE(StepUntil([&] { return counter->AutoCashier(); }, 1.0f));
  EXPECT_TRUE(counter->IsPlayerOnCounter());
  EXPECT_TRUE(cashier->IsLookAt());
  EXPECT_EQ(flow->CoinPlaceOrder(), 2);
  EXPECT_EQ(roster->GetStaffCount(Const::StaffKey::Casher), 1);

  Save();
  TearDownStage();
  BuildStore();
  // The place is unbought again while one cashier is already there, so the agent comes from the
  // save and not from a second purchase.
  EXPECT_FALSE(place->IsBought());
  EXPECT_EQ(roster->GetStaffCount(Const::StaffKey::Casher), 1);
  ASSERT_TRUE(StepUntil([&] { return counter->AutoCashier(); }, 1.0f));
  EXPECT_TRUE(Cashier()->IsLookAt());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CashierTest, ACashierTurnsTowardsTheCounterOnlyTheFirstTime) {
  BuildStore();
  HFSMBase* hired = roster->HireStaff(Const::StaffKey::Casher, {6.0f, 0.0f, 0.0f}, Engine::Quaternion::Identity());
  auto* cashier = dynamic_cast<Casher*>(hired);
  ASSERT_NE(cashier, nullptr);
  world.Step();
  cashier->LookAtCounter(*counter);
  world.StepSeconds(0.5f);
  const Engine::Vector3 facing = cashier->GetTransform().Forward();
  const Engine::Vector3 towards =
      (counter->GetTransform().Position() - cashier->GetTransform().Position()).Normalized();
  // A dot product above 0.99 allows the cashier to be about 8 degrees off.
  EXPECT_GT(Engine::Vector3::Dot(facing, towards), 0.99f);

  // Turned away by hand, so that a second turn would show as a changed rotation.
  cashier->GetTransform().SetRotation(Engine::Quaternion::Identity());
  cashier->LookAtCounter(*counter);
  world.StepSeconds(0.5f);
  EXPECT_EQ(cashier->GetTransform().Rotation(), Engine::Quaternion::Identity());
}

}  // namespace
}  // namespace Tavrin::Testing
