/*
 * Runs the progress manager against a preferences store and checks what is loaded, what is written
 * and when writing is refused. The fixture supplies a config with known default money; a test
 * installs its store in a world, then StartRun creates the manager and steps until loading has
 * ended. From there the tests change money or mark stages as restored, call SaveAll, and read the
 * store's keys directly. The first test uses an SQLite file to cross a restart, the others a
 * memory store that can be told to fail.
 */
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/data/ConfigDataObject.h"
#include "game/shell/GlobalDataManager.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;

namespace {

constexpr int32_t kStages = 11;  // Up to stage index 10, whose keys end in "10".

class GlobalDataManagerTest : public ::testing::Test {
 protected:
  // The config instance is shared by the whole process, so it is set before a test's manager loads
  // and cleared in TearDown. Its 20 is the money that a stage without a save shows.
  void SetUp() override {
    auto config = std::make_unique<Data::ConfigDataObject>();
    config->playerDefaultMoney = 20;
    Data::ConfigDataObject::SetInstance(std::move(config));
  }
  void TearDown() override { Data::ConfigDataObject::SetInstance(nullptr); }

  /// Installs a memory store on world and returns it.
  static Engine::MemoryPrefsStore& MemoryStore(Engine::Testing::TestWorld& world) {
    // The cast is valid because the service just installed is that very type. Tests need the
    // concrete type for Count and FailWritesOf.
    return static_cast<Engine::MemoryPrefsStore&>(
        world.App().Services().Set<Engine::PrefsStore>(std::make_unique<Engine::MemoryPrefsStore>()));
  }

  // The store must be installed in the world before this call, since loading happens in the frames
  // stepped here. Scenes are named from Stage1 to Stage11 while the indices run from 0 to 10.
  GlobalDataManager& StartRun(Engine::Testing::TestWorld& world, int32_t stage) {
    auto& manager = world.Create("GlobalDataManager").AddComponent<GlobalDataManager>();
    for (int32_t i = 0; i < kStages; ++i) manager.scenes.push_back("Stage" + std::to_string(i + 1));
    // Set before the first step, so that loading already sees the chosen stage.
    manager.curStageIndex = stage;
    EXPECT_TRUE(world.StepUntil([&] { return manager.IsLoadEnd(); }, 10));
    return manager;
  }
};

TEST_F(GlobalDataManagerTest, FirstStartSaveAndRestartWithSharedMoney) {
  Engine::Testing::AssetFolder folder;
  const std::filesystem::path file = folder.Outside() / "prefs.sqlite3";
  {
    // The inner scope ends the first world and its store before the same file is opened again, as
    // a real restart would.
    Engine::Testing::TestWorld world;
    Engine::PrefsStore& store = world.App().Services().Set<Engine::PrefsStore>(Engine::SqlitePrefsStore::Open(file));
    GlobalDataManager& manager = StartRun(world, 0);
    ASSERT_EQ(manager.StageCount(), static_cast<size_t>(kStages));
    EXPECT_EQ(manager.GameProgressData()->GetPlayerInfoData().Money(), 20);
    EXPECT_FALSE(store.HasKey("PlayerInfo0"));  // Loading writes nothing.

    manager.GameProgressData()->MarkRestored();  // As the stage's scene does once it has set up.
    manager.GameProgressData()->GetPlayerInfoData().UpdateMoney(500);
    manager.UpdatePlayerMoney(500);
    ASSERT_TRUE(manager.SaveAll());
  }
  // Restart in a stage never visited: it is new, but the money came along.
  Engine::Testing::TestWorld world;
  Engine::PrefsStore& store = world.App().Services().Set<Engine::PrefsStore>(Engine::SqlitePrefsStore::Open(file));
  EXPECT_TRUE(store.HasKey("PlayerInfo0"));
  // The save wrote data for unvisited stages as well, so this key exists although only stage 0 was
  // played. The IsSaved flags, not the data keys, tell which stages hold real progress.
  EXPECT_TRUE(store.HasKey("PlayerInfo10"));
  EXPECT_TRUE(store.HasKey("CafeMachineData10"));
  EXPECT_TRUE(store.HasKey("StageData"));
  EXPECT_EQ(store.GetInt("IsSaved0"), 1);
  EXPECT_FALSE(store.HasKey("IsSaved1"));
  EXPECT_FALSE(store.HasKey("IsSaved10"));
  EXPECT_FALSE(store.HasKey("PilledMoney0"));
  GlobalDataManager& manager = StartRun(world, 3);
  EXPECT_EQ(manager.GameProgressData(0)->GetPlayerInfoData().Money(), 500);
  EXPECT_EQ(manager.GameProgressData()->GetPlayerInfoData().Money(), 20);  // Unsaved stage: defaults.
  manager.GameProgressData()->MarkRestored();
  manager.SaveAll();
  EXPECT_EQ(store.GetInt("IsSaved3"), 1);
}

TEST_F(GlobalDataManagerTest, AFailedSaveLeavesThePreviousSaveWhole) {
  Engine::Testing::TestWorld world;
  Engine::MemoryPrefsStore& store = MemoryStore(world);
  GlobalDataManager& manager = StartRun(world, 0);
  manager.GameProgressData()->MarkRestored();
  manager.UpdatePlayerMoney(100);
  ASSERT_TRUE(manager.SaveAll());
  const std::string before = store.GetString("PlayerInfo0");

  manager.UpdatePlayerMoney(900);
  manager.GetOpenedTableData().UpdateCurCount(4);
  // Stage 0 has new money and a new table count by now. If writes took effect one by one, its keys
  // could already hold the new values when this one fails.
  store.FailWritesOf("CounterData5");  // Midway through the stages.
  Engine::Testing::LogCapture capture;
  EXPECT_FALSE(manager.SaveAll());
  EXPECT_EQ(store.GetString("PlayerInfo0"), before);
  // Still the value of the first save: the count of 4 set above did not get through.
  EXPECT_EQ(store.GetString("OpenTableData0"), R"({"openedTableCount":-1})");
  EXPECT_EQ(store.GetInt("IsSaved0"), 1);
}

TEST_F(GlobalDataManagerTest, OnlyStagesWithProgressGetTheirSavedFlag) {
  Engine::Testing::TestWorld world;
  Engine::MemoryPrefsStore& store = MemoryStore(world);
  // Seeded before StartRun, so the manager loads stage 2 as an already saved stage.
  store.SetInt("IsSaved2", 1);
  store.SetString("PlayerInfo2", R"({"moveSpeedLevel":1,"stackLevel":1,"money":500,"x":0,"y":0,"z":0})");
  GlobalDataManager& manager = StartRun(world, 0);
  // A save before the current stage's scene has restored it: its defaults are no saved stage.
  ASSERT_TRUE(manager.SaveAll());
  EXPECT_FALSE(store.HasKey("IsSaved0"));
  EXPECT_EQ(store.GetInt("IsSaved2"), 1);  // A saved stage stays saved.
  EXPECT_EQ(manager.GameProgressData(2)->GetPlayerInfoData().Money(), 500);

  manager.GameProgressData()->MarkRestored();
  ASSERT_TRUE(manager.SaveAll());
  EXPECT_EQ(store.GetInt("IsSaved0"), 1);
  // Marking stage 0 flags that stage alone; its neighbours and stage 10, whose key also begins
  // with "IsSaved1", stay without a flag.
  for (int32_t stage : {1, 3, 10}) EXPECT_FALSE(store.HasKey("IsSaved" + std::to_string(stage))) << stage;
}

TEST_F(GlobalDataManagerTest, UnsavedChangesAreThoseSinceTheLastSuccessfulSave) {
  Engine::Testing::TestWorld world;
  Engine::MemoryPrefsStore& store = MemoryStore(world);
  GlobalDataManager& manager = StartRun(world, 0);
  manager.GameProgressData()->MarkRestored();
  EXPECT_TRUE(manager.HasUnsavedChanges());  // Nothing saved in this run yet.
  ASSERT_TRUE(manager.SaveAll());
  EXPECT_FALSE(manager.HasUnsavedChanges());
  manager.GameProgressData(1)->MarkRestored();  // A flag to write is a change too.
  EXPECT_TRUE(manager.HasUnsavedChanges());
  ASSERT_TRUE(manager.SaveAll());
  // Shared money counts as a change too, without touching any stage's restored mark.
  manager.UpdatePlayerMoney(120);
  EXPECT_TRUE(manager.HasUnsavedChanges());
  store.FailWritesOf("StageData");
  EXPECT_FALSE(manager.SaveAll());
  EXPECT_TRUE(manager.HasUnsavedChanges());  // A failed save saved nothing.
}

TEST_F(GlobalDataManagerTest, ResetEmptiesTheStoreAndKeepsItEmpty) {
  Engine::Testing::TestWorld world;
  Engine::MemoryPrefsStore& store = MemoryStore(world);
  GlobalDataManager& manager = StartRun(world, 0);
  ASSERT_TRUE(manager.SaveAll());
  manager.ResetPlayerPerf();
  EXPECT_EQ(store.Count(), 0u);
  // The refusal comes from the reset itself, which turns saving off on this manager.
  EXPECT_FALSE(manager.SaveAll());  // Memory still holds the old progress: it must not come back.
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_FALSE(manager.IsSavingAllowed());
}

TEST_F(GlobalDataManagerTest, UnknownStageIsRefused) {
  Engine::Testing::TestWorld world;
  Engine::MemoryPrefsStore& store = MemoryStore(world);
  GlobalDataManager& manager = StartRun(world, 0);
  Engine::Testing::LogCapture capture;
  // With 11 stages the valid indices are 0 to 10, so 11 and -1 are the nearest values outside.
  // Each is refused with one error, before the current index changes.
  manager.LoadSeceneByIndex(kStages);
  manager.LoadSeceneByIndex(-1);
  EXPECT_EQ(manager.CurStageIndex(), 0);
  EXPECT_EQ(capture.Errors().size(), 2u);
  EXPECT_EQ(store.Count(), 0u);  // Nothing was saved for a refused change.
}

}  // namespace
