// What a paid coin place unlocks, for every type, and how it hides and advances the order.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterBuilders.h"
#include "game/flow/Office.h"
#include "game/player/CameraMover.h"
#include "game/shell/GlobalDataManager.h"
#include "tests/game/coinplaces/CoinPlaceFixture.h"

namespace Tavrin::Testing {
namespace {

// Most tests here build a stage, buy place 0 and check the target, the order and whether the place
// hid. Places whose layout needs an object of the stage are built in the callback, once that
// object exists.
class CoinPlaceUnlockTest : public CoinPlaceFixture {
 protected:
  /// Pays place 0 in full and lets its hide tween run.
  void Buy() {
    // Goes straight to the place and bypasses the pad, so the player needs no money.
    places[0]->AddMoney(places[0]->NeedMoneyCount());
    world.StepSeconds(0.4f);
  }
};

TEST_F(CoinPlaceUnlockTest, TablePlacesOpenTheNextTableAndHide) {
  for (const CoinPlaceType type :
       {CoinPlaceType::CreateTable, CoinPlaceType::CreateTableTwice, CoinPlaceType::CreateTableCount}) {
    SCOPED_TRACE(ToString(type));
    // Two tables, so a table is available to open, and a place of order 1 that should appear once
    // the order advances.
    BuildWithPlaces({Layout(type, 30), Layout(CoinPlaceType::Casher, 10, 1)}, 2);
    // Leaves 1 of 30 to pay. The label then reads "1", which makes it visible further down that
    // the purchase itself did not rewrite it.
    places[0]->AddMoney(29);
    ASSERT_EQ(Label(), "1");
    StopSounds();
    Buy();
    EXPECT_EQ(flow->OpenedTableIndex(), 0);
    EXPECT_TRUE(data->tables[0]->IsOpened());
    EXPECT_EQ(flow->CoinPlaceOrder(), 1);
    EXPECT_TRUE(places[0]->IsHide());
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(Label(), "1");  // Stops at once: the label is not updated.
    EXPECT_TRUE(IsPlaying(Const::Sound::Purchase));
    TearDownStage();
  }
}

TEST_F(CoinPlaceUnlockTest, ATablePlaceWithEveryTableOpenHidesWithoutAdvancing) {
  // Zero tables means there is nothing to open. The place still hides, but the order stays at 0,
  // so a place of a later order would not be revealed by it.
  BuildWithPlaces({Layout(CoinPlaceType::CreateTable, 10)}, 0);
  Buy();
  EXPECT_EQ(flow->CoinPlaceOrder(), 0);
  EXPECT_FALSE(Shown(0));
}

TEST_F(CoinPlaceUnlockTest, ACashierPlaceHiresAtItsSpotThroughTheRoster) {
  RecordingRoster* roster = nullptr;
  Engine::Transform* spot = nullptr;
  CoinPlaceLayout layout = Layout(CoinPlaceType::HireCasher, 40);
  // The layout lives outside the callback and gets its spot inside, because the transform exists
  // only once the stage is being built.
  BuildWithPlaces({}, 0, [&] {
    roster = &world.Create("Roster").AddComponent<RecordingRoster>();
    spot = &world.Create("CasherPos").GetTransform();
    // Away from the origin, so a hire at a default position would not pass the comparison below.
    spot->SetPosition({2.0f, 0.0f, 1.5f});
    layout.casherPos = spot;
    const BuiltCoinPlace built = BuildCoinPlace(world.ActiveScene(), layout);
    places.push_back(&built.place);
    pads.push_back(&built.pad);
  });
  EXPECT_TRUE(places[0]->icons[1]->ActiveSelf());  // The cashier icon.
  EXPECT_FALSE(places[0]->icons[2]->ActiveSelf());
  Buy();
  ASSERT_EQ(roster->hired.size(), 1u);
  EXPECT_EQ(roster->hired[0].key, Const::StaffKey::Casher);
  EXPECT_EQ(roster->hired[0].position, spot->Position());
  EXPECT_EQ(roster->hired[0].rotation, Engine::Quaternion::Identity());
  EXPECT_EQ(flow->CoinPlaceOrder(), 1);
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(Label(), "0");
}

// One row of the table below; each row is run once with the recording targets and once without
// them.
struct LaterTargetCase {
  CoinPlaceType type;
  std::string call;  ///< What the cafe stand-in hears; empty for the roster's cashier hire.
  size_t icon;       ///< The icon the place shows (0: none).
};

TEST_F(CoinPlaceUnlockTest, UnlocksOfLaterTargetsCallThemOrDoNothingWhenTheyAreMissing) {
  const std::vector<LaterTargetCase> cases{
      {CoinPlaceType::CafeTable, "OpenTable", 0},
      {CoinPlaceType::CafeTableLevelUp, "TableLevelUp 3", 2},
      {CoinPlaceType::CafeMachineLevelUp, "MachineLevelUp", 2},
      {CoinPlaceType::HireCasher, "", 1},
  };
  for (const bool withTargets : {true, false}) {
    for (const LaterTargetCase& test : cases) {
      SCOPED_TRACE(std::string(ToString(test.type)) + (withTargets ? " with targets" : " without targets"));
      RecordingCafe* cafe = nullptr;
      RecordingRoster* roster = nullptr;
      CoinPlaceLayout layout = Layout(test.type, 25);
      // Set in each case, but it shows up only in the table level-up, as the 3 in "TableLevelUp
      // 3".
      layout.targetTableIndex = 3;
      BuildWithPlaces({layout}, 0, [&] {
        // Returning early leaves cafe and roster null, so they may be read only when withTargets
        // is true.
        if (!withTargets) return;
        cafe = &world.Create("Cafe").AddComponent<RecordingCafe>();
        roster = &world.Create("Roster").AddComponent<RecordingRoster>();
      });
      // Starts at 1 because an icon value of 0 stands for none: then icons 1 to 3 must be off.
      // With 2, the expected states are off, on, off.
      for (size_t icon = 1; icon < 4; ++icon) EXPECT_EQ(places[0]->icons[icon]->ActiveSelf(), icon == test.icon);
      Buy();
      if (withTargets) {
        // An empty call marks the cashier row: the cafe must hear nothing and the roster must get
        // one hire. The other rows expect one cafe call and no hire.
        EXPECT_EQ(cafe->calls, test.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{test.call});
        EXPECT_EQ(roster->hired.size(), test.call.empty() ? 1u : 0u);
      }
      // Checked with and without targets: a missing target must not hold the order at 0 and block
      // the places that follow.
      EXPECT_EQ(flow->CoinPlaceOrder(), 1);
      EXPECT_FALSE(Shown(0));
      TearDownStage();
    }
  }
}

TEST_F(CoinPlaceUnlockTest, AnOfficePlaceRevealsItsBuildingWithAPop) {
  Engine::GameObject* building = nullptr;
  CoinPlaceLayout layout = Layout(CoinPlaceType::Offfice, 50, 0);
  BuildWithPlaces({}, 0, [&] {
    building = &world.Create("StaffOffice");
    // A scale other than one shows that the pop ends at the building's own size and not at a fixed
    // (1, 1, 1).
    building->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    building->AddComponent<Office>();
    layout.office = building;
    const BuiltCoinPlace built = BuildCoinPlace(world.ActiveScene(), layout);
    places.push_back(&built.place);
    pads.push_back(&built.pad);
    // Linked last, since the building must exist before the place and the place before this
    // reference.
    building->GetComponent<Office>()->coinPlace = built.place;
  });
  EXPECT_FALSE(building->ActiveSelf());  // Its place is not bought yet.
  places[0]->AddMoney(50);
  EXPECT_TRUE(building->ActiveSelf());
  // Read without stepping: the building is active at once but starts from zero, and 0.4 seconds
  // later it is back at 2.
  EXPECT_EQ(building->GetTransform().LocalScale(), Engine::Vector3::Zero());
  world.StepSeconds(0.4f);
  EXPECT_TRUE(Engine::Vector3::Approximately(building->GetTransform().LocalScale(), {2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(flow->CoinPlaceOrder(), 1);
  EXPECT_FALSE(Shown(0));
}

TEST_F(CoinPlaceUnlockTest, PlacesThatOnlyFinishStayShownAndPaid) {
  for (const CoinPlaceType type : {CoinPlaceType::Casher, CoinPlaceType::Trash, CoinPlaceType::Offfice,
                                   CoinPlaceType::Counter}) {
    SCOPED_TRACE(ToString(type));  // An office place without its office, a counter place without its counter.
    BuildWithPlaces({Layout(type, 15)});
    flow->AddMoney(100);
    StepOn();
    // Paid through the pad. At price 15 the step grows by 0.03 per action and stays below 2, so
    // after the empty first action fifteen payments of 1 finish at action 16; 40 is only a stop
    // against an endless loop.
    for (int i = 0; i < 40 && !places[0]->IsBought(); ++i) Act();
    ASSERT_TRUE(places[0]->IsBought());
    world.StepSeconds(0.4f);
    // Nothing was unlocked, so the order stays and the place remains visible with its label at
    // "0".
    EXPECT_EQ(flow->CoinPlaceOrder(), 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Label(), "0");
    // Taken after the purchase, when 85 of the 100 are left, so a further payment would show.
    const int32_t money = Money();
    Act();
    EXPECT_EQ(Money(), money);  // Paid: the pad takes nothing more.
    TearDownStage();
  }
}

TEST_F(CoinPlaceUnlockTest, ACounterPlaceOpensItsCounter) {
  Counter* counter = nullptr;
  CoinPlaceLayout layout = Layout(CoinPlaceType::Counter, 20);
  layout.counterType = CounterType::Brolas;
  // The callback runs after the place is built, so the counter does not exist yet at that point.
  // The layout names it only by its type, which must be the same in both layouts.
  BuildWithPlaces({layout}, 0, [&] {
    CounterLayout counterLayout;
    counterLayout.type = CounterType::Brolas;
    counterLayout.position = {0.0f, 0.0f, -6.0f};
    counter = &BuildCounter(world.ActiveScene(), counterLayout).counter;
  });
  ASSERT_FALSE(counter->parent->ActiveSelf());
  Buy();
  EXPECT_TRUE(counter->parent->ActiveSelf());
  EXPECT_TRUE(counter->GetCounterData()->IsOpen());
  EXPECT_EQ(flow->CoinPlaceOrder(), 1);
  EXPECT_FALSE(Shown(0));
}

TEST_F(CoinPlaceUnlockTest, ACafeCounterPlaceOpensTheCounterAndTheNextTableIndex) {
  Counter* counter = nullptr;
  CoinPlaceLayout layout = Layout(CoinPlaceType::CafeCounter, 20);
  layout.counterType = CounterType::Cafe;
  BuildWithPlaces({layout}, 1, [&] {
    CounterLayout counterLayout;
    counterLayout.type = CounterType::Cafe;
    counter = &BuildCounter(world.ActiveScene(), counterLayout).counter;
  });
  Buy();
  EXPECT_TRUE(counter->parent->ActiveSelf());
  // The first table has index 0, so one purchase both opens the counter and moves the table index
  // on.
  EXPECT_EQ(flow->OpenedTableIndex(), 0);
  EXPECT_EQ(flow->CoinPlaceOrder(), 1);  // Once, inside the table opening.
  EXPECT_FALSE(Shown(0));
}

TEST_F(CoinPlaceUnlockTest, ANewMapPlaceRemovesTheWallAndGrowsTheArea) {
  Engine::GameObject* wall = nullptr;
  Engine::GameObject* area = nullptr;
  CoinPlaceLayout layout = Layout(CoinPlaceType::NewMap, 20);
  BuildWithPlaces({}, 0, [&] {
    wall = &world.Create("Wall");
    area = &world.Create("NewArea");
    // Starts hidden, so the purchase has to be what activates it.
    area->SetActive(false);
    layout.wall = wall;
    layout.newMap = area;
    const BuiltCoinPlace built = BuildCoinPlace(world.ActiveScene(), layout);
    places.push_back(&built.place);
    pads.push_back(&built.pad);
  });
  EXPECT_TRUE(places[0]->icons[3]->ActiveSelf());
  places[0]->AddMoney(20);
  // Wall and area switch within the AddMoney call; only the growth from zero to full size needs
  // the time stepped below.
  EXPECT_FALSE(wall->ActiveSelf());
  EXPECT_TRUE(area->ActiveSelf());
  EXPECT_EQ(area->GetTransform().LocalScale(), Engine::Vector3::Zero());
  world.StepSeconds(0.4f);
  EXPECT_TRUE(Engine::Vector3::Approximately(area->GetTransform().LocalScale(), Engine::Vector3::One()));
  EXPECT_EQ(flow->CoinPlaceOrder(), 1);
}

TEST_F(CoinPlaceUnlockTest, ACafeMachinePlaceOpensTheStationAndMarksTheMachineOpen) {
  for (const bool withStation : {true, false}) {
    SCOPED_TRACE(withStation);
    Engine::GameObject* station = nullptr;
    RecordingStation* effect = nullptr;
    CoinPlaceLayout layout = Layout(CoinPlaceType::CafeMachine, 20);
    // Two tables are present so that the raised table index can be told apart from a table that
    // really opens.
    BuildWithPlaces({}, 2, [&] {
      station = &world.Create("HotChocoTable");
      station->SetActive(false);
      // The effect is a child of the station object. Without it the pointer stays null, and the
      // purchase must still show the station and advance the order.
      if (withStation) effect = &world.Create("Effect", &station->GetTransform()).AddComponent<RecordingStation>();
      layout.machineParent = station;
      const BuiltCoinPlace built = BuildCoinPlace(world.ActiveScene(), layout);
      places.push_back(&built.place);
      pads.push_back(&built.pad);
    });
    Buy();
    EXPECT_TRUE(station->ActiveSelf());
    EXPECT_TRUE(Engine::Vector3::Approximately(station->GetTransform().LocalScale(), Engine::Vector3::One()));
    if (effect) {
      EXPECT_EQ(effect->effects, 1);
    }
    EXPECT_TRUE(global->GetCafeMachineData().IsOpen());
    EXPECT_EQ(flow->OpenedTableIndex(), 0);  // Counted, not opened.
    EXPECT_FALSE(data->tables[0]->IsOpened());
    EXPECT_EQ(flow->CoinPlaceOrder(), 1);
    EXPECT_FALSE(Shown(0));
    TearDownStage();
  }
}

TEST_F(CoinPlaceUnlockTest, ResetMakesATablePlaceUnpaidAndOtherPlacesDismissAStaffMember) {
  RecordingRoster* roster = nullptr;
  // Both places have order 0, so both belong to the first stage of progress, and the roster exists
  // before either is reset.
  BuildWithPlaces({Layout(CoinPlaceType::CreateTable, 30), Layout(CoinPlaceType::HireCasher, 30)}, 2,
                  [&] { roster = &world.Create("Roster").AddComponent<RecordingRoster>(); });
  places[0]->AddMoney(30);
  world.StepSeconds(0.4f);
  // The purchase hid the place, so the test shows it again by hand; Reset is checked only for the
  // scale, fill, label and payment state.
  places[0]->GetGameObject().SetActive(true);
  places[0]->Reset();
  EXPECT_EQ(places[0]->GetTransform().LocalScale(), Engine::Vector3::One());
  EXPECT_EQ(places[0]->fill->GetTransform().LocalScale(), Engine::Vector3(1.0f, 0.0f, 1.0f));
  EXPECT_EQ(Label(), "30");
  EXPECT_EQ(places[0]->NowMoney(), 0);
  EXPECT_FALSE(places[0]->IsHide());
  // A place still counted as bought or hidden might ignore this payment; 10 of 30 proves that it
  // is open for payment again.
  places[0]->AddMoney(10);
  EXPECT_EQ(places[0]->NowMoney(), 10);  // Takes money again.

  places[1]->Reset();
  EXPECT_EQ(roster->fired, std::vector<std::string>{std::string(Const::StaffKey::Production)});
}

TEST_F(CoinPlaceUnlockTest, TheFirstPlaceOfAFreshStageCallsTheCameraOnlyWhenItAsksTo) {
  for (const bool isCameraMove : {true, false}) {
    SCOPED_TRACE(isCameraMove);
    CameraMover* mover = nullptr;
    CoinPlaceLayout layout = Layout(CoinPlaceType::Casher, 20);
    layout.isCameraMove = isCameraMove;
    layout.position = {4.0f, 0.0f, 7.0f};
    BuildWithPlaces({layout}, 0, [&] {
      // Handed to the flow manager while the stage is being built, so that it is in place for the
      // first showing of a coin place.
      mover = &world.Create("CameraRig").AddComponent<CameraMover>();
      flow->cameraMover = mover;
    });
    // An untouched target is zero, so the layout position (4, 0, 7) is chosen to differ from it.
    EXPECT_EQ(mover->TargetPos(), isCameraMove ? layout.position : Engine::Vector3::Zero());
    TearDownStage();
  }
}

}  // namespace
}  // namespace Tavrin::Testing
