// The staff roster: a new game, hiring, firing, level-ups, and bringing the staff back from the
// saved count and levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/HFSMBase.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/StaffManager.h"
#include "game/agents/VendorAI.h"
#include "game/data/Const.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/staff/StaffWorld.h"

namespace Tavrin::Testing {
namespace {

using Const::StaffKey::Casher;
using Const::StaffKey::Production;
// Hires, fires and levels staff through the roster and compares three views of the result: the
// live agents, the roster's counts and levels, and the saved record. These may differ on purpose,
// since unsaved hires, firing and ResetStat leave the record alone. BuildStore uses the roster
// layout and the configuration as they are at that moment, so tests change them first. After a
// restart the agents are new to the test and have to be fetched from the roster again.
constexpr std::string_view VendorKey = Const::StaffKey::Vendor;

class RosterTest : public StaffWorld {
 protected:
  void BuildStore() {
    BuildStage([this] {
      AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f});
      AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f});
    });
  }
  // Saving comes first, because the rebuilt stage brings its staff back from what was written.
  void Restart() {
    Save();
    TearDownStage();
    BuildStore();
  }

  float SpeedOf(const HFSMBase& staff) const { return staff.Agent()->Speed(); }
  // Looks only at direct children that are active and have a particle system, so an effect that is
  // over no longer counts.
  static int32_t LevelUpEffectsOn(const HFSMBase& staff) {
    int32_t effects = 0;
    for (const Engine::Transform* child : staff.GetTransform().Children()) {
      if (child->GetGameObject().ActiveSelf() && child->GetGameObject().GetComponent<Engine::ParticleSystem>())
        ++effects;
    }
    return effects;
  }
};

TEST_F(RosterTest, ANewGameHasOneVendorAndNoProductionStaffAtLevelZero) {
  BuildStore();
  EXPECT_EQ(roster->GetStaffCount(VendorKey), 1);
  EXPECT_EQ(roster->GetStaffCount(Production), 0);
  EXPECT_FALSE(roster->HasStaff(Production));
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Production), 0);
  EXPECT_EQ(roster->GetStaffCapacityLevel(Production), 0);
  // A key without any level yet reads as -1, unlike production, which starts at 0.
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Casher), -1);

  VendorAI* vendor = Vendor();
  ASSERT_NE(vendor, nullptr);
  EXPECT_EQ(vendor->VendorType(), VendorType::Dulcett);
  EXPECT_EQ(vendor->WaitPoint()->Position(), rosterLayout.vendorWaitPoints[0].second);
  ASSERT_EQ(vendor->TargetShelves().size(), 1u);
  EXPECT_EQ(vendor->TargetShelves()[0].Get(), shelves[0]);
  EXPECT_EQ(vendor->CurStateKey(), Const::StateType::Move);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(RosterTest, HiringPlacesStaffAtTheirSpotsAndCountsSavedHiresOnly) {
  BuildStore();
  ProductionAI& first = HireProduction();
  EXPECT_EQ(first.GetTransform().Position(), rosterLayout.spawnPositions[0]);
  EXPECT_EQ(first.CurStateKey(), Const::StateType::Move);
  EXPECT_TRUE(first.GetGameObject().CompareTag(Const::Tag::Staff));
  EXPECT_TRUE(first.GetGameObject().CompareTag(Const::Tag::AI));
  EXPECT_EQ(first.WantProductionCount(), ProductionHand);
  EXPECT_FLOAT_EQ(SpeedOf(first), ProductionSpeed);
  EXPECT_EQ(Record().Count(), 1);

  // The false keeps this hire out of the record: two agents work in the stage while the saved
  // count stays at 1.
  HFSMBase* unsaved = roster->HireStaff(Production, false);
  ASSERT_NE(unsaved, nullptr);
  EXPECT_EQ(unsaved->GetTransform().Position(), rosterLayout.spawnPositions[1]);
  EXPECT_EQ(Record().Count(), 1);
  EXPECT_EQ(roster->GetStaffCount(Production), 2);

  HFSMBase* cashier = roster->HireStaff(Casher, {1.0f, 0.0f, 2.0f}, Engine::Quaternion::Identity());
  ASSERT_NE(cashier, nullptr);
  EXPECT_EQ(cashier->GetTransform().Position(), (Engine::Vector3{1.0f, 0.0f, 2.0f}));
  EXPECT_EQ(cashier->CurStateKey(), "");  // Not started: a cashier has no states.
  EXPECT_EQ(LevelUpEffectsOn(*cashier), 1);
  // Hiring gave the key its first level, up from the -1 of a new game.
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Casher), 0);
  EXPECT_EQ(Record().Count(), 1);
}

TEST_F(RosterTest, AKeyWithoutTemplateHiresNothingAndSaysSo) {
  BuildStore();
  EXPECT_EQ(roster->HireStaff("Janitor", true), nullptr);
  EXPECT_TRUE(log.HasError("Janitor"));
  // The failed hire must not leave an empty entry behind, because HasStaff stays true for a known
  // key even with no agents.
  EXPECT_FALSE(roster->HasStaff("Janitor"));
}

TEST_F(RosterTest, MoreStaffThanSpawnSpotsShareTheLastSpot) {
  // Two spots for four hires. The limit is raised as well, so that the third and fourth agent are
  // not refused before a spot is chosen.
  rosterLayout.spawnPositions.resize(2);
  config->hireStaffMaxCount = 4;
  BuildStore();
  std::vector<Engine::Vector3> positions;
  for (int i = 0; i < 4; ++i) positions.push_back(HireProduction().GetTransform().Position());
  EXPECT_EQ(positions[0], rosterLayout.spawnPositions[0]);
  // The first hire gets spot 0 and the second spot 1; the third and fourth find no spot of their
  // own and are placed on spot 1 too.
  for (size_t i = 1; i < positions.size(); ++i) EXPECT_EQ(positions[i], rosterLayout.spawnPositions[1]) << i;
  EXPECT_EQ(roster->GetStaffCount(Production), 4);
}

TEST_F(RosterTest, LevelUpsApplyToEveryAgentOfTheKeyWithTheEffectAndAreSaved) {
  BuildStore();
  ProductionAI& first = HireProduction();
  ProductionAI& second = HireProduction();
  // Without this wait the effect of the hiring would be added to the level-up effects counted
  // below.
  world.StepSeconds(1.5f);  // The hiring effects are over.
  ASSERT_EQ(LevelUpEffectsOn(first), 0);

  roster->LevelUpCapacityStaff(Production);
  roster->LevelUpMoveSpeedStaff(Production);
  roster->LevelUpMoveSpeedStaff(Production);
  for (const ProductionAI* staff : {&first, &second}) {
    EXPECT_EQ(staff->WantProductionCount(), ProductionHand + 1);
    EXPECT_FLOAT_EQ(SpeedOf(*staff), ProductionSpeed + 2.0f * ProductionSpeedStep);
    // One capacity level and two speed levels, with one effect for each, all still playing because
    // no time has passed.
    EXPECT_EQ(LevelUpEffectsOn(*staff), 3);
  }
  EXPECT_EQ(roster->GetStaffCapacityLevel(Production), 1);
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Production), 2);
  EXPECT_EQ(Record().CapacityLevel(), 1);
  EXPECT_EQ(Record().MoveSpeedLevel(), 2);

  // A key that has no level yet starts from 1; the one staff record takes its level too.
  roster->LevelUpMoveSpeedStaff(Casher);
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Casher), 2);
  EXPECT_EQ(Record().MoveSpeedLevel(), 2);

  roster->ResetStat(Production);
  // The reset goes back to level 1 and not to 0: speed drops from two steps above the base to one,
  // while the capacity, already at 1, keeps its extra item.
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Production), 1);
  EXPECT_EQ(first.WantProductionCount(), ProductionHand + 1);
  EXPECT_FLOAT_EQ(SpeedOf(second), ProductionSpeed + ProductionSpeedStep);
  EXPECT_EQ(Record().MoveSpeedLevel(), 2);  // Not saved.
}

TEST_F(RosterTest, TheSavedCountAndLevelsBringTheStaffBack) {
  BuildStore();
  for (int i = 0; i < 3; ++i) HireProduction();
  roster->LevelUpMoveSpeedStaff(Production);
  roster->LevelUpMoveSpeedStaff(Production);
  roster->LevelUpCapacityStaff(Production);
  Restart();

  const std::vector<HFSMBase*> staff = roster->GetStaffList(Production);
  ASSERT_EQ(staff.size(), 3u);
  for (size_t i = 0; i < staff.size(); ++i) {
    EXPECT_EQ(staff[i]->GetTransform().Position(), rosterLayout.spawnPositions[i]) << i;
    EXPECT_FLOAT_EQ(SpeedOf(*staff[i]), ProductionSpeed + 2.0f * ProductionSpeedStep) << i;
    EXPECT_EQ(staff[i]->WantProductionCount(), ProductionHand + 1) << i;
    EXPECT_EQ(staff[i]->CurStateKey(), Const::StateType::Move) << i;
  }
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Production), 2);
  EXPECT_EQ(roster->GetStaffCapacityLevel(Production), 1);
  // If restoring counted as hiring, the three agents would be added to the saved three and the
  // staff would grow with every restart.
  EXPECT_EQ(Record().Count(), 3);  // Restored hires are not counted again.
  EXPECT_EQ(roster->GetStaffCount(VendorKey), 1);
}

TEST_F(RosterTest, AHireBeforeTheStartRoutineDoesNotStopTheSavedLevelsFromComingBack) {
  BuildStore();
  HireProduction();
  roster->LevelUpMoveSpeedStaff(Production);
  Save();
  TearDownStage();
  BuildStage([this] {
    AddTable(ChocoType::Dulcett, {0.0f, 0.0f, 0.0f});
    AddShelf(ChocoType::Dulcett, {0.0f, 0.0f, 8.0f});
    // Hired while the stage is still being built: "Production" already has its levels when the
    // start routine enters the saved ones.
    roster->HireStaff(Production, false);
  });
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Production), 1);
  // One agent was hired during the build and one came back from the saved count of 1. The early
  // hire neither replaces the restored one nor blocks its level.
  EXPECT_EQ(roster->GetStaffCount(Production), 2);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(RosterTest, ATamperedStaffRecordIsBroughtBackIntoRange) {
  struct Case {
    std::string record;
    int32_t count;
    int32_t speedLevel;
    int32_t capacityLevel;
  };
  // In the first record only the count is out of range and is cut to 3, while both levels stay at
  // 1. In the second, -2 and -7 are raised to 0 and 99 is cut to 5.
  const std::vector<Case> cases{
      {R"({"isCasherOpen":false,"count":500000,"moveSpeedLevel":1,"capacityLevel":1})", 3, 1, 1},
      {R"({"isCasherOpen":false,"count":-2,"moveSpeedLevel":-7,"capacityLevel":99})", 0, 0, 5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.record);
    // Each case starts from empty preferences, so nothing saved by the case before can mix in. The
    // record is written before BuildStore, since that is when it is read.
    prefs->DeleteAll();
    prefs->SetString("StaffData0", test.record);
    prefs->SetInt("IsSaved0", 1);
    BuildStore();
    EXPECT_EQ(roster->GetStaffCount(Production), test.count);
    EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Production), test.speedLevel);
    EXPECT_EQ(roster->GetStaffCapacityLevel(Production), test.capacityLevel);
    EXPECT_TRUE(log.HasError("Saved StaffData0 "));
    TearDownStage();
  }
}

TEST_F(RosterTest, FiringPoolsTheLastAgentWithWhatItCarries) {
  BuildStore();
  HireProduction();
  ProductionAI& last = HireProduction();
  // The last agent hired is the one that gets fired, so it is this one that needs a load.
  ASSERT_TRUE(StepUntil([&] { return last.OnHandCount() > 0; }));
  const size_t idleBefore = IdleItems(ChocoType::Dulcett);
  // Read before the firing, which empties the hands.
  const int32_t carried = last.OnHandCount();

  roster->FireStaff(Production);
  EXPECT_EQ(roster->GetStaffCount(Production), 1);
  EXPECT_FALSE(last.GetGameObject().ActiveSelf());
  EXPECT_EQ(pool->IdleCount(Production), 1u);
  // The load goes to the pool together with the agent, so the idle items grow by exactly what it
  // carried.
  EXPECT_EQ(IdleItems(ChocoType::Dulcett), idleBefore + static_cast<size_t>(carried));
  EXPECT_EQ(Record().Count(), 2);  // The saved count stays.

  // Hired again, the pooled agent comes back empty-handed and at work.
  HFSMBase* again = roster->HireStaff(Production, false);
  EXPECT_EQ(again, &last);
  EXPECT_EQ(last.OnHandCount(), 0);
  EXPECT_EQ(last.BundleCount(), 0);
  EXPECT_EQ(last.CurStateKey(), Const::StateType::Move);

  roster->FireStaff(Production);
  roster->FireStaff(Production);
  roster->FireStaff(Production);  // Nothing left: nothing happens.
  EXPECT_EQ(roster->GetStaffCount(Production), 0);
  // HasStaff tells whether the key was ever hired and not whether anyone is working: the list is
  // empty, but its entry remains.
  EXPECT_TRUE(roster->HasStaff(Production));
}

}  // namespace
}  // namespace Tavrin::Testing
