#include "game/cafe/CafeController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/GameProgressData.h"
#include "game/data/ListRecords.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/Storage.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/ManagerTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoreWorld.h"

namespace Tavrin::Testing {
namespace {

/// A cafe table whose state the test sets, recording what the controller asks of it.
class RecordingTable : public CafeTableBase {
 public:
  int32_t myIndex = 0;
  bool dirty = false;
  bool fullSeat = false;
  CafeTableDataList* list = nullptr;
  // Stays -1 until Init hands over a list and a position in it.
  int32_t position = -1;
  int32_t levelUps = 0;
  int32_t effects = 0;

  int32_t MyIndex() const override { return myIndex; }
  bool IsDirty() const override { return dirty; }
  bool IsFullSeat() const override { return fullSeat; }
  void Init(CafeTableDataList& records, int32_t at) override {
    list = &records;
    position = at;
  }
  void LevelUp() override { ++levelUps; }
  void PlayEffect() override { ++effects; }
  // Looks the record up by position on each call instead of keeping a pointer, so it stays right
  // when the list grows. Returns null before Init, which is how a test can tell that a table was
  // not bound.
  CafeTableData* Record() const { return list ? list->GetDataByIndex(position) : nullptr; }
};

// A station that does no work: it remembers which record it was restored from and the flag of each
// level-up, and reports no cups on the way.
class RecordingStation : public CafeStationBase {
 public:
  CafeMachineData* restored = nullptr;
  std::vector<bool> levelUps;  ///< The playEffect of each call.
  void Init(CafeMachineData& data) override { restored = &data; }
  void LevelUp(bool playEffect) override { levelUps.push_back(playEffect); }
  bool CupsComing() const override { return false; }
};

class CafeControllerTest : public StoreWorld {
 protected:
  static constexpr int32_t TableCount = 3;

  /// The stage with a cafe of TableCount closed tables, a closed station and an empty shelf.
  void BuildCafe() {
    // A restart runs this again, and the old pointers belong to the stage that was torn down.
    tables.clear();
    BuildStage([this] {
      Engine::GameObject& root = world.Create("Cafe");
      cafe = &root.AddComponent<CafeController>();
      // Two levels with different values, so that a lookup shows which entry it used.
      cafe->statInfo.tableTimerTimePerCup = {6.0f, 4.0f};
      cafe->statInfo.tipCount = {1, 2};
      cafe->statInfo.tipPrice = {5, 9};
      for (int32_t i = 0; i < TableCount; ++i) {
        Engine::GameObject& object = world.Create("CafeTable_" + std::to_string(i), &root.GetTransform());
        auto& table = object.AddComponent<RecordingTable>();
        // Index and position are equal here; a test that needs two tables with the same index
        // changes it afterwards.
        table.myIndex = i;
        // A closed table is an inactive object, so activity tells the tests which tables the
        // controller opened.
        object.SetActive(false);
        cafe->cafeTables.emplace_back(table);
        tables.push_back(&table);
      }
      Engine::GameObject& stationObject = world.Create("HotChocoTable", &root.GetTransform());
      station = &stationObject.AddComponent<RecordingStation>();
      stationObject.SetActive(false);
      cafe->hotChocoTable = *station;
      Engine::GameObject& shelf = world.Create("CafeShelf", &root.GetTransform());
      cafe->shelfStorage = shelf.AddComponent<Storage>();
      cafe->shelfStorage->targetData = ChocoType::HotChocoCup;
      cafe->shelfPoint = world.Create("CafeShelfPoint", &root.GetTransform()).GetTransform();
    });
    // Set-up is spread over frames, and saved tables and the station are restored by the time it
    // ends.
    ASSERT_TRUE(world.StepUntil([this] { return cafe->IsInitEnd(); }, 100));
  }

  // Saving has to come before the teardown so that the new stage loads the state the test just
  // made. Table, station and controller pointers taken before this call are stale afterwards; the
  // fixture's members point at the new objects.
  void Restart() {
    Save();
    TearDownStage();
    BuildCafe();
  }

  // These accessors go through the global data on each call, so after a restart they give the
  // records now in use.
  CafeTableDataList& TableRecords() const { return global->GameProgressData()->GetCafeTableDataList(); }
  StorageListData& StorageRecords() const { return global->GameProgressData()->GetStorageListData(); }
  CafeMachineData& MachineRecord() const { return global->GameProgressData()->GetCafeMachineData(); }

  CafeController* cafe = nullptr;
  RecordingStation* station = nullptr;
  std::vector<RecordingTable*> tables;
};

TEST_F(CafeControllerTest, IsTheStageRegistrysCafeAndTheCoinPlacesAndStaffFindIt) {
  BuildCafe();
  EXPECT_EQ(ManagerTable::CafeController(), cafe);
  // The coin places and the staff look the cafe up through interfaces of their own, and both must
  // arrive at the same component.
  EXPECT_EQ(FindCafeUnlocks(world.App()), cafe);
  EXPECT_EQ(FindCafeCupSource(world.App()), cafe);
  EXPECT_EQ(cafe->ShelfStorage(), cafe->shelfStorage.Get());
}

TEST_F(CafeControllerTest, OpenTableShowsTheNextTableWithAFreshRecord) {
  BuildCafe();
  cafe->OpenTable();
  RecordingTable& table = *tables[0];
  EXPECT_TRUE(table.GetGameObject().ActiveSelf());
  EXPECT_EQ(table.effects, 1);
  // The table starts at scale zero and grows to full size, which the check after half a second
  // confirms.
  EXPECT_FLOAT_EQ(table.GetTransform().LocalScale().x, 0.0f);
  ASSERT_EQ(TableRecords().GetCount(), 1);
  // The table must be bound to the entry in the saved list itself, as a copy would miss later
  // changes.
  EXPECT_EQ(table.Record(), TableRecords().GetDataByIndex(0));
  EXPECT_EQ(table.Record()->Index(), 0);
  EXPECT_EQ(table.Record()->Level(), 0);
  EXPECT_FALSE(table.Record()->IsDirty());
  EXPECT_EQ(cafe->CurTableIndex(), 1);
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(table.GetTransform().LocalScale().y, 1.0f);
  EXPECT_FALSE(tables[1]->GetGameObject().ActiveSelf());
}

TEST_F(CafeControllerTest, OpenTableAfterEveryTableIsOpenChangesNothing) {
  BuildCafe();
  for (int32_t i = 0; i < TableCount; ++i) cafe->OpenTable();
  ASSERT_EQ(TableRecords().GetCount(), TableCount);
  // One call more than there are tables: it must add no record, move no index and replay no
  // effect.
  cafe->OpenTable();
  EXPECT_EQ(TableRecords().GetCount(), TableCount);
  EXPECT_EQ(cafe->CurTableIndex(), TableCount);
  for (RecordingTable* table : tables) EXPECT_EQ(table->effects, 1);
  // Each table still reads its own record after the list grew.
  for (int32_t i = 0; i < TableCount; ++i) EXPECT_EQ(tables[static_cast<size_t>(i)]->Record()->Index(), i);
}

TEST_F(CafeControllerTest, ARestartOpensTheSavedTablesAndTheNextOpenTakesTheFollowingIndex) {
  BuildCafe();
  cafe->OpenTable();
  cafe->OpenTable();
  // A level other than the default shows after the restart that this record was loaded and not
  // made afresh.
  TableRecords().GetDataByIndex(1)->UpdateLevel(1);
  CafeTableData stray;
  stray.Init(7, 0, false, 0, 0);
  TableRecords().AddData(stray);  // Matches no table.
  CafeTableData repeat;
  repeat.Init(1, 0, true, 3, 30);
  TableRecords().AddData(repeat);  // A second entry for table 1.
  // Declared after the stray entries are added, so it collects the errors of the restart. It hides
  // the fixture's log of the same name within this test.
  Engine::Testing::LogCapture log;
  Restart();
  // Both bad entries are named in one message, index 7 because no table has it and index 1 because
  // table 1 already has a record.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Saved CafeTableListData0: the entries of cafe table index 7, 1 match no cafe table"),
            std::string::npos)
      << log.Errors()[0];
  // The list held indices 0, 1, 7 and 1 before the restart, and the first two remain. The level of
  // 1 checked below shows that the earlier entry for table 1 won over the repeat, whose level is
  // 0.
  EXPECT_EQ(TableRecords().DataList().size(), 2u);  // Dropped: the next save no longer holds them.

  EXPECT_TRUE(tables[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(tables[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(tables[2]->GetGameObject().ActiveSelf());
  EXPECT_EQ(tables[1]->Record()->Level(), 1);
  // Restoring a table shows it without the opening effect, unlike OpenTable.
  EXPECT_EQ(tables[0]->effects, 0);
  // Two tables were restored, so the next one to open is at position 2.
  EXPECT_EQ(cafe->CurTableIndex(), 2);

  cafe->OpenTable();
  EXPECT_TRUE(tables[2]->GetGameObject().ActiveSelf());
  ASSERT_NE(tables[2]->Record(), nullptr);
  EXPECT_EQ(tables[2]->Record()->Index(), 2);
}

TEST_F(CafeControllerTest, GetCanUseTableSkipsInactiveDirtyAndFullTables) {
  // The three lists hold one value per table, in the order of the fixture's tables.
  struct Case {
    const char* name;
    std::vector<bool> active, dirty, full;
    int32_t expected;  ///< Position of the table found, -1 for none.
  };
  // In the last case table 0 is inactive, table 1 dirty and table 2 full, so each is ruled out for
  // a different reason and the search finds nothing.
  const std::vector<Case> cases = {
      {"first usable", {true, true, true}, {false, false, false}, {false, false, false}, 0},
      {"inactive first", {false, true, true}, {false, false, false}, {false, false, false}, 1},
      {"dirty first", {true, true, true}, {true, false, false}, {false, false, false}, 1},
      {"full first two", {true, true, true}, {false, false, false}, {true, true, false}, 2},
      {"none left", {false, true, true}, {false, true, false}, {false, false, true}, -1},
  };
  BuildCafe();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < tables.size(); ++i) {
      tables[i]->GetGameObject().SetActive(c.active[i]);
      tables[i]->dirty = c.dirty[i];
      tables[i]->fullSeat = c.full[i];
    }
    // Starts out non-null so that a failed search is seen to clear it.
    CafeTableBase* found = tables[0];
    const bool any = cafe->GetCanUseTable(found);
    EXPECT_EQ(any, c.expected >= 0);
    EXPECT_EQ(cafe->IsExistCanUseTable(), any);
    EXPECT_EQ(found, c.expected >= 0 ? tables[static_cast<size_t>(c.expected)] : nullptr);
  }
}

TEST_F(CafeControllerTest, TableLevelUpLevelsOnlyTheTablesOfThatIndex) {
  BuildCafe();
  tables[2]->myIndex = 1;  // Two tables answering to one index both level up.
  cafe->TableLevelUp(1);
  EXPECT_EQ(tables[0]->levelUps, 0);
  EXPECT_EQ(tables[1]->levelUps, 1);
  EXPECT_EQ(tables[2]->levelUps, 1);
}

TEST_F(CafeControllerTest, StatLookupsGoThroughTheLevelTable) {
  BuildCafe();
  EXPECT_FLOAT_EQ(cafe->GetTableTimerTime(0), 6.0f);
  // Level 4 lies past the two entries, so the last one answers with 2. A level below zero is not
  // clamped: it gives 0 and logs an error.
  EXPECT_EQ(cafe->GetTipCount(4), 2);
  EXPECT_EQ(cafe->GetTipPrice(1), 9);
  EXPECT_EQ(cafe->GetTipPrice(-1), 0);
  EXPECT_TRUE(log.HasError("no tip price for table level -1"));
}

TEST_F(CafeControllerTest, TheTurnTokenAlternatesBetweenTheTwoMachines) {
  BuildCafe();
  EXPECT_EQ(cafe->CurMachineIndex(), 0);
  // Without an argument the call moves the turn on, 0 to 1 and back to 0; with an argument it sets
  // the turn directly.
  cafe->SetCurMachineIndex();
  EXPECT_EQ(cafe->CurMachineIndex(), 1);
  cafe->SetCurMachineIndex();
  EXPECT_EQ(cafe->CurMachineIndex(), 0);
  cafe->SetCurMachineIndex(1);
  EXPECT_EQ(cafe->CurMachineIndex(), 1);
}

TEST_F(CafeControllerTest, MachineLevelUpShowsTheLevelAndSavesItAtOnce) {
  BuildCafe();
  // The controller must hand out the saved record itself, or a level-up would not reach the save.
  ASSERT_EQ(cafe->CafeMachineData(), &MachineRecord());
  cafe->MachineLevelUp();
  EXPECT_EQ(cafe->MachineCurLevel(), 1);
  EXPECT_EQ(MachineRecord().Level(), 1);
  // A bought level plays its effect, hence the true flag.
  EXPECT_EQ(station->levelUps, std::vector<bool>{true});
}

TEST_F(CafeControllerTest, TheStationIsRestoredFromTheStageRecordAndShownOnlyWhenOpen) {
  BuildCafe();
  EXPECT_EQ(station->restored, &MachineRecord());
  EXPECT_FALSE(station->GetGameObject().ActiveSelf());
  // The flag is set in the record and not through the controller, so the station can become
  // visible only by being restored from the save.
  MachineRecord().UpdateIsOpen(true);
  Restart();
  EXPECT_EQ(station->restored, &MachineRecord());
  EXPECT_TRUE(station->GetGameObject().ActiveSelf());
  EXPECT_EQ(cafe->MachineCurLevel(), 0);  // Levels come back through the station's restore.
}

TEST_F(CafeControllerTest, TheShelfKeepsNoRecordAndTakesNoStockEntry) {
  BuildCafe();
  EXPECT_EQ(StorageRecords().GetCount(), 0);
  EXPECT_EQ(cafe->shelfStorage->MyData(), nullptr);
  StorageData tableZero;
  // The entry uses index 0, which a shelf reading stock by a default index would wrongly claim.
  tableZero.Init(0, 5);
  StorageRecords().AddData(tableZero);
  Restart();
  // The second restart loads what the first one saved, so a dropped entry that was still written
  // out would show up again.
  Restart();
  // This stage has no display table: the entry is named and dropped, never read as the shelf's.
  EXPECT_TRUE(log.HasError("Saved StorageInfo0: the stock entries of index 0 match no opened display table"));
  EXPECT_EQ(StorageRecords().GetCount(), 0);
  EXPECT_EQ(cafe->shelfStorage->MyData(), nullptr);
  EXPECT_EQ(cafe->shelfStorage->GetObjectCount(), 0);
}

}  // namespace
}  // namespace Tavrin::Testing
