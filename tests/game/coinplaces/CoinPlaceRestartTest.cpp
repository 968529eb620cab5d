// Coin places across a save and a restart: the paid amount of a shown place, and what bought
// places unlocked.
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"
#include "game/data/GameProgressData.h"
#include "game/flow/Office.h"
#include "game/shell/GlobalDataManager.h"
#include "tests/game/coinplaces/CoinPlaceFixture.h"

namespace Tavrin::Testing {
namespace {

// Compares a stage with the one rebuilt from its save. Tests pay, call Restart and then read
// places again by index, since the old pointers are gone.
class CoinPlaceRestartTest : public CoinPlaceFixture {
 protected:
  // Callers pass the layouts and callback of the first build, so that saved entries meet places
  // with the same order and type. The callback runs a second time and resets the pointers the test
  // captured.
  void Restart(const std::vector<CoinPlaceLayout>& layouts, const std::function<void()>& more = {}) {
    Save();
    TearDownStage();
    BuildWithPlaces(layouts, 0, more);
  }
};

TEST_F(CoinPlaceRestartTest, APartlyPaidPlaceComesBackPartlyPaid) {
  const std::vector<CoinPlaceLayout> layouts{Layout(CoinPlaceType::Casher, 20), Layout(CoinPlaceType::Casher, 50, 1)};
  BuildWithPlaces(layouts);
  flow->AddMoney(30);
  StepOn();
  // Price 20 raises the step by 0.04 per action, from 1.04 to 1.24 over six actions, which
  // truncates to 1. The first action pays nothing and five pay 1 each: 5 paid, 25 of 30 left.
  for (int i = 0; i < 6; ++i) Act();  // 0, then 1 each.
  ASSERT_EQ(places[0]->NowMoney(), 5);
  ASSERT_EQ(Money(), 25);
  Restart(layouts);

  EXPECT_EQ(Money(), 25);
  EXPECT_EQ(places[0]->NowMoney(), 5);
  EXPECT_EQ(Label(), "15");
  // The label is checked right after the build, the fill only after 0.15 seconds, because the bar
  // may take a moment to reach 5 / 20.
  world.StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(FillShare(), 0.25f);
  EXPECT_EQ(places[1]->NowMoney(), 0);
  // Stored under a key of its own; the order record keeps its own text.
  EXPECT_EQ(prefs->GetString("CoinPlacePaid0"), R"({"datas":[{"order":0,"type":4,"index":0,"nowMoney":5}]})");
  EXPECT_EQ(prefs->GetString("CoinPlaceInfo0"), R"({"order":0})");

  // As after any showing, the first action learns what is left and pays nothing.
  StepOn();
  Act();
  EXPECT_EQ(Money(), 25);
  Act();
  EXPECT_EQ(places[0]->NowMoney(), 6);
}

TEST_F(CoinPlaceRestartTest, PlacesSharingAnOrderKeepTheirOwnPaymentsAndABoughtPlaceForgetsItsOwn) {
  // The first two places agree in order and type, so those two fields alone cannot keep their
  // payments of 7 and 11 apart.
  const std::vector<CoinPlaceLayout> layouts{Layout(CoinPlaceType::Casher, 40), Layout(CoinPlaceType::Casher, 40),
                                             Layout(CoinPlaceType::Trash, 8)};
  BuildWithPlaces(layouts);
  places[0]->AddMoney(7);
  places[1]->AddMoney(11);
  places[2]->AddMoney(3);
  // 3 + 5 reaches the price of 8. The finished payment leaves the record, which is why the count
  // below is 2 and this place reads 0 after the restart.
  places[2]->AddMoney(5);  // Bought.
  Restart(layouts);
  EXPECT_EQ(places[0]->NowMoney(), 7);
  EXPECT_EQ(places[1]->NowMoney(), 11);
  EXPECT_EQ(places[2]->NowMoney(), 0);
  EXPECT_EQ(global->GameProgressData()->GetCoinPlacePaidData().GetCount(), 2);
}

TEST_F(CoinPlaceRestartTest, ANegativeSavedPaymentIsReportedAndThePlaceStartsUnpaid) {
  // Written by hand before the first build, so the stage loads it as an existing save. Taken at
  // face value, -50 against a price of 20 would leave 70 to pay.
  prefs->SetInt("IsSaved0", 1);
  prefs->SetString("CoinPlacePaid0", R"({"datas":[{"order":0,"type":4,"index":0,"nowMoney":-50}]})");
  BuildWithPlaces({Layout(CoinPlaceType::Casher, 20)});
  EXPECT_EQ(places[0]->NowMoney(), 0);
  EXPECT_EQ(Label(), "20");
  EXPECT_TRUE(log.HasError("coin place"));
}

TEST_F(CoinPlaceRestartTest, TheNewAreaIsOpenAtOnceAfterARestart) {
  Engine::GameObject* wall = nullptr;
  Engine::GameObject* area = nullptr;
  const std::vector<CoinPlaceLayout> layouts{Layout(CoinPlaceType::Casher, 10, 1)};
  // Used for both builds, so wall and area point to the objects of the current stage afterwards.
  const auto buildArea = [&] {
    wall = &world.Create("Wall");
    area = &world.Create("NewArea");
    area->SetActive(false);
    const BuiltCoinPlace built = BuildCoinPlace(world.ActiveScene(), [&] {
      CoinPlaceLayout layout = Layout(CoinPlaceType::NewMap, 20);
      layout.wall = wall;
      layout.newMap = area;
      return layout;
    }());
    // The callback runs after the cashier place was added. Inserting at the front makes the
    // new-map place, order 0, index 0 and moves the cashier place, order 1, to index 1.
    places.insert(places.begin(), &built.place);
    pads.insert(pads.begin(), &built.pad);
  };
  BuildWithPlaces(layouts, 0, buildArea);
  places[0]->AddMoney(20);
  world.StepSeconds(0.4f);
  ASSERT_EQ(flow->CoinPlaceOrder(), 1);

  Restart(layouts, buildArea);
  // The test steps no time between Restart and these checks, so an area that was still growing
  // from zero would fail the scale check.
  EXPECT_FALSE(wall->ActiveSelf());
  EXPECT_TRUE(area->ActiveSelf());
  EXPECT_EQ(area->GetTransform().LocalScale(), Engine::Vector3::One());
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
}

TEST_F(CoinPlaceRestartTest, ABoughtCashierIsHiredAgainAndABoughtOfficeStaysUp) {
  RecordingRoster* roster = nullptr;
  Engine::GameObject* building = nullptr;
  std::vector<CoinPlace*> bought;
  // Appends the office place after the cashier place from the layouts, so index 0 is the cashier
  // with order 0 and index 1 the office with order 1. The building is created first because the
  // layout needs its address.
  const auto build = [&] {
    roster = &world.Create("Roster").AddComponent<RecordingRoster>();
    building = &world.Create("Office");
    auto& office = building->AddComponent<Office>();
    CoinPlaceLayout officeLayout = Layout(CoinPlaceType::Offfice, 10, 1);
    officeLayout.office = building;
    const BuiltCoinPlace officePlace = BuildCoinPlace(world.ActiveScene(), officeLayout);
    office.coinPlace = officePlace.place;
    places.push_back(&officePlace.place);
    pads.push_back(&officePlace.pad);
  };
  const std::vector<CoinPlaceLayout> layouts{Layout(CoinPlaceType::HireCasher, 10, 0)};
  BuildWithPlaces(layouts, 0, build);
  ASSERT_FALSE(building->ActiveSelf());
  // Bought in order, each with time to finish: the cashier moves the order from 0 to 1, the office
  // from 1 to 2.
  places[0]->AddMoney(10);
  world.StepSeconds(0.4f);
  places[1]->AddMoney(10);
  world.StepSeconds(0.4f);
  ASSERT_EQ(flow->CoinPlaceOrder(), 2);
  ASSERT_EQ(roster->hired.size(), 1u);

  Restart(layouts, build);
  EXPECT_EQ(roster->hired.size(), 1u);  // The new roster of the restarted stage.
  EXPECT_TRUE(building->ActiveSelf());
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(Shown(1));
}

}  // namespace
}  // namespace Tavrin::Testing
