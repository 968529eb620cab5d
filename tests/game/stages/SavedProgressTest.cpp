// Saved progress on the real stages: the order of saving around start-up, pauses, quits and
// stage changes, and restores from saves that are damaged or out of the stage's reach.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/json/JsonParse.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/cafe/CafeController.h"
#include "game/cafe/CafeTable.h"
#include "game/data/GameProgressData.h"
#include "game/floor/Counter.h"
#include "game/floor/Table.h"
#include "game/floor/TipBox.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/game/stages/TestStageAssets.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/LogCapture.h"

using namespace Tavrin;
using Tavrin::Testing::AssetsWithTestStage;
using Tavrin::Testing::RunningGame;

namespace {

using Texts = std::map<std::string, std::string>;

/// Stage 1 far into play: the cafe open with its three tables (the first at level 1), both
/// cashiers hired, every display table open; the shown coin place is the machine's level-up.
Texts CafeOpenStage() {
  // The entries agree with each other, because the restore cases swap one text for a damaged one
  // and then expect exactly one error line. Index 3 stands twice in the stock list since Table3
  // and Table3b share it, and the order of those two entries decides which table gets which count.
  // A change to one text, such as the opened table count, has to be matched in the others.
  return {
      {"IsSaved0", ""},
      {"PlayerInfo0", R"({"moveSpeedLevel":1,"stackLevel":1,"money":500,"x":0,"y":0,"z":4.5})"},
      {"CoinPlaceInfo0", R"({"order":20})"},
      {"OpenTableData0", R"({"openedTableCount":8})"},
      {"StorageInfo0", R"({"datas":[{"index":0,"productionCount":0},{"index":1,"productionCount":0},)"
                       R"({"index":2,"productionCount":0},{"index":3,"productionCount":0},)"
                       R"({"index":3,"productionCount":0},{"index":4,"productionCount":0},)"
                       R"({"index":5,"productionCount":0},{"index":6,"productionCount":0},)"
                       R"({"index":8,"productionCount":0}]})"},
      {"CounterData0", R"({"datas":[{"money":0,"moneyObjCount":0,"counterType":0,"isOpen":true},)"
                       R"({"money":0,"moneyObjCount":0,"counterType":1,"isOpen":true},)"
                       R"({"money":0,"moneyObjCount":0,"counterType":2,"isOpen":true}]})"},
      {"StaffData0", R"({"isCasherOpen":true,"count":0,"moveSpeedLevel":0,"capacityLevel":0})"},
      {"TutorialData0", R"({"index":6})"},
      {"CafeTableListData0", R"({"datas":[{"index":0,"level":1,"isDirty":false,"tipCount":0,"tipPrice":0},)"
                             R"({"index":1,"level":0,"isDirty":false,"tipCount":0,"tipPrice":0},)"
                             R"({"index":2,"level":0,"isDirty":false,"tipCount":0,"tipPrice":0}]})"},
      {"CafeMachineData0", R"({"cafeMachineStorageCount":0,"hotChocoStorageCount":0,"level":0,"isOpen":true})"},
  };
}

/// Stage 1 after its first coin place: the counter bought, table 0 open with four chocolates.
Texts EarlyStage() {
  // The values differ from those of a new game, which has 20 money, level 0 and a player at x 0.
  // With 500 money, level 1 and x -3, a test can tell a restored stage from one that was started
  // afresh.
  return {
      {"IsSaved0", ""},
      {"PlayerInfo0", R"({"moveSpeedLevel":1,"stackLevel":1,"money":500,"x":-3,"y":0,"z":5})"},
      {"CoinPlaceInfo0", R"({"order":2})"},
      {"OpenTableData0", R"({"openedTableCount":0})"},
      {"StorageInfo0", R"({"datas":[{"index":0,"productionCount":4}]})"},
      {"CounterData0", R"({"datas":[{"money":0,"moneyObjCount":0,"counterType":0,"isOpen":true}]})"},
      {"TutorialData0", R"({"index":6})"},
  };
}

// Each test gets its own fixture and so its own data folder. Within a test the folder outlives the
// games, so a second RunningGame on Data() acts as a restart that finds what the first one saved.
// Tests that loop over cases empty the folder themselves.
class SavedProgressTest : public ::testing::Test {
 protected:
  std::filesystem::path Data() const { return folder.Outside() / "data"; }
  std::filesystem::path PrefsFile() const { return Data() / "prefs.sqlite3"; }

  /// Writes texts into the store before the game starts ("IsSaved<n>" keys as the integer 1).
  void Write(const Texts& texts) const {
    // SQLite creates a missing database file but not a missing folder, and the looping tests
    // remove the whole folder before they write again.
    std::filesystem::create_directories(Data());
    auto store = Engine::SqlitePrefsStore::Open(PrefsFile());
    for (const auto& [key, text] : texts) {
      // The text paired with a flag key is not used. The flag has to go in as an integer, since a
      // float or a text under this key counts as damaged and would add an error line.
      if (key.starts_with("IsSaved")) {
        store->SetInt(key, 1);
      } else {
        store->SetString(key, text);
      }
    }
    // The store is closed when this method returns, so the game started next opens a finished
    // file. A failure here leaves only this method, not the test that called it.
    ASSERT_TRUE(store->Flush());
  }
  // Goes through the running game's manager, so it is for use while a RunningGame is in scope. To
  // look at the saves after a game has ended, open PrefsFile() instead.
  static Engine::PrefsStore& Store() { return GlobalManagerTable::GlobalDataManager()->Store(); }
  // Parses the text as the store holds it at this moment, so a test can see what a pause has just
  // written without a restart.
  static Engine::JsonValue Stored(std::string_view key) {
    return Engine::ParseJsonObject(Store().GetString(key)).value;
  }
  static std::string ActiveScene(RunningGame& game) { return game.world.App().Scenes().ActiveScene().Name(); }
  // The position in the scene list is the number that LoadSeceneByIndex takes and that ends the
  // stage's keys, as in "IsSaved0". Looking it up keeps the tests independent of how many stages
  // come before the test stage.
  static int32_t StageIndexOf(std::string_view name) {
    const std::vector<std::string>& scenes = GlobalManagerTable::GlobalDataManager()->scenes;
    for (size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i] == name) return static_cast<int32_t>(i);
    }
    ADD_FAILURE() << "no stage " << name;
    return 0;
  }
  // The checks run from left to right, each guarding the next: in the first frames of a scene
  // there may be no flow manager yet, and after that no player.
  static bool IsRestored() {
    InGameFlowManager* flow = ManagerTable::InGameFlowManager();
    return flow && flow->IsInitEnd() && flow->PlayerController() && flow->PlayerController()->IsPositionRestored();
  }
  /// Steps until a stage scene of that name is the active one.
  static bool ReachScene(RunningGame& game, std::string_view name) {
    // Returns as soon as the scene is active, which can be before its flow manager has restored
    // anything. The tests of the first frames need just that moment; the others call ReachStage()
    // afterwards.
    return game.world.StepUntil([&] { return ActiveScene(game) == name; }, 1000);
  }
  /// The running stage starts as a new game: its first table open, its first coin place shown.
  static void ExpectANewGame(RunningGame& game) {
    // A fresh stage has order 1 exactly. Order 0 is not the same thing: it is what a restore makes
    // of a negative saved order.
    InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
    EXPECT_EQ(flow.OpenedTableIndex(), 0);
    EXPECT_EQ(flow.CoinPlaceOrder(), 1);
    EXPECT_TRUE(game.Find<Table>("Table0").IsOpened());
  }
  static void Pause(RunningGame& game) {
    // No frame runs between the two calls, so what a test finds in the store afterwards was
    // written by the calls themselves and not by a later step.
    game.world.App().SetPaused(true);
    game.world.App().SetPaused(false);
  }

  Engine::Testing::AssetFolder folder;
  // Content with one more stage, TestStageName, to change to. Games get it through Root(); it is a
  // member so that it outlives each game a test starts.
  AssetsWithTestStage assets;
};

TEST_F(SavedProgressTest, APauseInTheFirstFramesOfASavedStageKeepsItsMoneyAndLevels) {
  Write(EarlyStage());
  RunningGame game(Data(), assets.Root());
  ASSERT_TRUE(ReachScene(game, "Stage1"));
  int32_t pauses = 0;
  // Every frame from the stage's load until its scene has restored it, and one after.
  for (bool restoredBefore = false; !restoredBefore && pauses < 30; ++pauses) {
    // Read before the pause, so the frame in which this first turns true still gets its pause and
    // its checks before the loop ends. If the third look finds the stage restored, pauses ends at
    // 3.
    restoredBefore = IsRestored();
    Pause(game);
    const Engine::JsonValue player = Stored("PlayerInfo0");
    // A scene that is not restored yet still has the values of a new game. Had the pause written
    // those over the save, 20 would stand here instead of 500, and the levels and the position
    // would be lost in the same way.
    EXPECT_EQ(player.Int("money"), 500) << "pause " << pauses;
    EXPECT_EQ(player.Int("moveSpeedLevel"), 1) << "pause " << pauses;
    EXPECT_EQ(player.Int("stackLevel"), 1) << "pause " << pauses;
    EXPECT_FLOAT_EQ(player.Float("x"), -3.0f) << "pause " << pauses;
    game.world.Step();
  }
  // Shows that the restore takes some frames, so that the loop really did pause before it was
  // done. If the stage came up restored at once, the checks above would prove little.
  EXPECT_GT(pauses, 2);
  EXPECT_EQ(ManagerTable::InGameFlowManager()->Money(), 500);
}

TEST_F(SavedProgressTest, APauseInTheFirstFramesOfAFreshStageLeavesItANewGame) {
  {
    RunningGame game(Data(), assets.Root());
    ASSERT_TRUE(ReachScene(game, "Stage1"));
    // Pauses before every step while the flow manager is missing or still setting up. If such a
    // pause saved the half-made stage as a real one, the second start would restore that instead
    // of beginning at order 1.
    while (!ManagerTable::InGameFlowManager() || !ManagerTable::InGameFlowManager()->IsInitEnd()) {
      Pause(game);
      game.world.Step();
    }
  }
  RunningGame game(Data(), assets.Root());
  ASSERT_TRUE(game.ReachStage());
  ExpectANewGame(game);
}

TEST_F(SavedProgressTest, APauseOrQuitBehindTheCurtainLeavesTheNextStageNew) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "pause");
    // Without this the quit pass would start on the saves of the pause pass, in which the test
    // stage has already been entered.
    std::filesystem::remove_all(Data());
    int32_t testStage = 0;
    {
      RunningGame game(Data(), assets.Root());
      ASSERT_TRUE(game.ReachStage());
      testStage = StageIndexOf(AssetsWithTestStage::TestStageName);
      GlobalManagerTable::GlobalDataManager()->LoadSeceneByIndex(testStage);
      game.world.StepSeconds(0.1f);  // The curtain is coming down; the old scene still runs.
      // Guards the timing: the pause or quit has to fall after the change was asked for and before
      // the scenes are swapped. If the curtain became quicker than 0.1 s, this would stop the test
      // instead of letting it check the wrong moment.
      ASSERT_EQ(ActiveScene(game), "Stage1");
      if (quit) {
        game.world.App().Quit();
      } else {
        Pause(game);
      }
      // Only the stage whose scene is running may be marked as saved. A flag for the test stage,
      // which has not run yet, would make its first visit a restore instead of a new game.
      EXPECT_FALSE(Store().HasKey("IsSaved" + std::to_string(testStage)));
      EXPECT_EQ(Store().GetInt("IsSaved0"), 1);
    }
    RunningGame game(Data(), assets.Root());
    ASSERT_TRUE(game.ReachStage());
    GlobalManagerTable::GlobalDataManager()->LoadSeceneByIndex(testStage);
    // The scene name has to be awaited first. ReachStage() without an index asks only whether a
    // stage is up, and the old stage still meets that while the curtain comes down.
    ASSERT_TRUE(ReachScene(game, std::string(AssetsWithTestStage::TestStageName)));
    ASSERT_TRUE(game.ReachStage());
    ExpectANewGame(game);
  }
}

TEST_F(SavedProgressTest, TheOldSceneWritesIntoItsOwnStageBehindTheCurtain) {
  RunningGame game(Data(), assets.Root());
  ASSERT_TRUE(game.ReachStage());
  GlobalDataManager& global = *GlobalManagerTable::GlobalDataManager();
  const int32_t testStage = StageIndexOf(AssetsWithTestStage::TestStageName);
  // This reference and counterPlace belong to stage 1's scene and are used only until the scenes
  // are swapped. The test stage has a flow manager of its own, fetched below as next.
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  CoinPlace& counterPlace = game.Find<CoinPlace>("CoinPlaceCounter");

  global.LoadSeceneByIndex(testStage);
  game.world.StepSeconds(0.1f);
  ASSERT_EQ(ActiveScene(game), "Stage1");
  flow.PlayerLevelUpMoveSpeed();
  flow.PlayerLevelUpMoveSpeed();
  flow.AddMoney(15);                     // A note collected behind the curtain.
  // Pays into the place directly and not out of the purse, so the purse stays at 20 + 15 = 35. The
  // place costs 10, so this one payment completes it and moves stage 1's order from 1 to 2.
  counterPlace.AddMoney(10);             // The last payment of the counter's place: it opens the counter.
  EXPECT_EQ(global.CurStageIndex(), 0);  // Still stage 1's scene.

  ASSERT_TRUE(ReachScene(game, std::string(AssetsWithTestStage::TestStageName)));
  ASSERT_TRUE(game.ReachStage());
  EXPECT_EQ(global.CurStageIndex(), testStage);
  InGameFlowManager& next = *ManagerTable::InGameFlowManager();
  // Level 0 and order 1 are a new stage's values. Had the late changes gone to the stage being
  // entered, level 2 and order 2 would show up here.
  EXPECT_EQ(next.PlayerMoveSpeedLevel(), 0);
  EXPECT_EQ(next.CoinPlaceOrder(), 1);
  EXPECT_EQ(next.Money(), 35);  // The money is shared: 20 to start with, and the note.
  EXPECT_FALSE(game.Find<Counter>("DulcettCounter").parent->ActiveSelf());  // Not bought here.

  // Reads stage 1's progress by its index while the test stage is the current one, so the late
  // changes are checked where they were stored before any scene restores them.
  GameProgressData& first = *global.GameProgressData(0);
  EXPECT_EQ(first.GetPlayerInfoData().MoveSpeedLevel(), 2);
  EXPECT_EQ(first.GetCoinPlaceOrderData().Order(), 2);
  ASSERT_NE(first.GetCounterListData().GetCounterDataByType(CounterType::Dulcett), nullptr);
  EXPECT_TRUE(first.GetCounterListData().GetCounterDataByType(CounterType::Dulcett)->IsOpen());

  // Back in stage 1: its scene comes back as it was left behind the curtain.
  global.LoadSeceneByIndex(0);
  ASSERT_TRUE(ReachScene(game, "Stage1"));
  ASSERT_TRUE(game.ReachStage());
  // The same values as above, now taken from the running scene, which shows that the restore uses
  // them and not only that they were kept.
  EXPECT_EQ(ManagerTable::InGameFlowManager()->PlayerMoveSpeedLevel(), 2);
  EXPECT_EQ(ManagerTable::InGameFlowManager()->CoinPlaceOrder(), 2);
  EXPECT_TRUE(game.Find<Counter>("DulcettCounter").parent->ActiveSelf());
}

TEST_F(SavedProgressTest, TablesSharingAnIndexEachRestoreTheirOwnStock) {
  // The strings go into the saved text and the numbers are what the tables must hold; Table3 takes
  // the first entry of index 3 and Table3b the second.
  struct Case {
    std::string firstOfIndexThree;
    std::string secondOfIndexThree;
    int32_t table3;
    int32_t table3b;
  };
  // The first two cases mirror each other, so a restore that gave both tables the same entry would
  // fail: with 4 and 0 it would fill both with 4 or leave both empty. The third has goods on both,
  // with different counts.
  const std::vector<Case> cases{{"4", "0", 4, 0}, {"0", "4", 0, 4}, {"2", "5", 2, 5}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.firstOfIndexThree + "/" + test.secondOfIndexThree);
    std::filesystem::remove_all(Data());
    Texts texts = CafeOpenStage();
    texts["StorageInfo0"] =
        R"({"datas":[{"index":0,"productionCount":0},{"index":1,"productionCount":0},)"
        R"({"index":2,"productionCount":0},{"index":3,"productionCount":)" +
        test.firstOfIndexThree + R"(},{"index":3,"productionCount":)" + test.secondOfIndexThree +
        R"(},{"index":4,"productionCount":0},{"index":5,"productionCount":0},{"index":6,"productionCount":0},)"
        R"({"index":8,"productionCount":0}]})";
    Write(texts);
    // The texts are written once, before the loop, so the second start reads what the first one
    // saved at its quit. That checks that saving keeps the two entries of index 3 in the order the
    // restore expects.
    for (int32_t start = 0; start < 2; ++start) {  // Restored, saved, and restored again.
      RunningGame game(Data(), assets.Root());
      ASSERT_TRUE(game.ReachStage());
      EXPECT_EQ(game.Find<Table>("Table3").Stoage().GetObjectCount(), test.table3);
      EXPECT_EQ(game.Find<Table>("Table3b").Stoage().GetObjectCount(), test.table3b);
      game.world.App().Quit();
    }
  }
}

TEST_F(SavedProgressTest, ChangesAfterAPauseSaveAreSavedAtTheQuit) {
  {
    RunningGame game(Data(), assets.Root());
    ASSERT_TRUE(game.ReachStage());
    // The pause saves 20 money and is not lifted. The 100 added afterwards exists only in memory
    // until the quit, so a quit that relied on the pause's save would bring back 20 and not 120.
    game.world.App().SetPaused(true);  // The desktop game keeps running while in the background.
    ManagerTable::InGameFlowManager()->AddMoney(100);
    game.world.Step();
    game.world.App().Quit();
  }
  RunningGame game(Data(), assets.Root());
  ASSERT_TRUE(game.ReachStage());
  EXPECT_EQ(ManagerTable::InGameFlowManager()->Money(), 120);
}

TEST_F(SavedProgressTest, ADamagedSavedFlagKeepsTheStageAndIsRepaired) {
  for (const std::string flag : {"int 2", "float", "text"}) {
    SCOPED_TRACE(flag);
    std::filesystem::remove_all(Data());
    Texts texts = EarlyStage();
    texts["PlayerInfo0"] = R"({"moveSpeedLevel":1,"stackLevel":1,"money":5000,"x":-3,"y":0,"z":5})";
    Write(texts);
    {
      // Write() has just stored the flag as a proper integer 1; this puts the damaged value over
      // it. The inner block closes the store again before the game opens the same file.
      auto store = Engine::SqlitePrefsStore::Open(PrefsFile());
      if (flag == "int 2") store->SetInt("IsSaved0", 2);
      if (flag == "float") store->SetFloat("IsSaved0", 1.0f);
      if (flag == "text") store->SetString("IsSaved0", "1");
      ASSERT_TRUE(store->Flush());
    }
    {
      // Has to exist before the game, since the flag is read while the game starts and the error
      // line would otherwise be missed.
      Engine::Testing::LogCapture log;
      RunningGame game(Data(), assets.Root());
      ASSERT_TRUE(game.ReachStage());
      InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
      EXPECT_EQ(flow.Money(), 5000);
      EXPECT_EQ(flow.CoinPlaceOrder(), 2);
      EXPECT_EQ(game.Find<Table>("Table0").Stoage().GetObjectCount(), 4);
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_TRUE(log.HasError("Saved flag IsSaved0"));
      game.world.App().Quit();
    }
    // The game is gone by now, so this reads what its quit left in the file: the flag is the
    // integer 1 again, and the 5000 money shows that the stage was not overwritten by a new game.
    auto store = Engine::SqlitePrefsStore::Open(PrefsFile());
    EXPECT_EQ(store->GetInt("IsSaved0"), 1);
    EXPECT_EQ(Engine::ParseJsonObject(store->GetString("PlayerInfo0")).value.Int("money"), 5000);
  }
}

TEST_F(SavedProgressTest, AConsistentSavedStageRestoresWithoutAnErrorLine) {
  Write(CafeOpenStage());
  Engine::Testing::LogCapture log;
  RunningGame game(Data(), assets.Root());
  ASSERT_TRUE(game.ReachStage());
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_EQ(ManagerTable::InGameFlowManager()->CoinPlaceOrder(), 20);
  EXPECT_EQ(ManagerTable::CafeController()->CurTableIndex(), 3);
}

/// One damaged value and what the restore must make of it.
struct RestoreCase {
  std::string name;
  std::string key;
  std::string text;
  // Part of the line is enough; it names the key and, in most cases, the rejected value.
  std::string error;                        ///< The one error line contains it.
  std::function<void(RunningGame&)> check;  ///< On the restored stage.
};

TEST_F(SavedProgressTest, RestoredValuesAreBroughtWithinTheStagesReachAndNamedOnce) {
  const Engine::Vector3 start{0.0f, 0.0f, 4.5f};  // Stage 1's start point.
  auto playerAtStart = [start](RunningGame& game) {
    EXPECT_TRUE(Engine::Vector3::Approximately(game.Player().GetTransform().Position(), start));
  };
  // The return type is spelled out because a lambda would otherwise deduce a plain CafeTable and
  // try to copy the component.
  auto cafeTable = [](RunningGame& game, int32_t index) -> CafeTable& {
    return game.Find<CafeTable>("CafeTable_" + std::to_string(index));
  };
  // Each row damages one saved text. Numbers past an end are brought to the nearest limit: order
  // -4 becomes 0 and 2147483647 becomes 23, a cafe table level of 2147483647 becomes 1 and -3
  // becomes 0. A position out of reach is not moved to the nearest edge but replaced by the start
  // point.
  const std::vector<RestoreCase> cases{
      {"far position", "PlayerInfo0", R"({"moveSpeedLevel":1,"stackLevel":1,"money":500,"x":1e6,"y":0,"z":4.5})",
       "Saved PlayerInfo0 position", playerAtStart},
      {"deep position", "PlayerInfo0", R"({"moveSpeedLevel":1,"stackLevel":1,"money":500,"x":0,"y":0,"z":-1e9})",
       "Saved PlayerInfo0 position", playerAtStart},
      {"float-limit position", "PlayerInfo0",
       R"({"moveSpeedLevel":1,"stackLevel":1,"money":500,"x":3.4e38,"y":0,"z":3.4e38})", "Saved PlayerInfo0 position",
       playerAtStart},
      {"negative order", "CoinPlaceInfo0", R"({"order":-4})", "Saved CoinPlaceInfo0 order -4",
       [](RunningGame&) { EXPECT_EQ(ManagerTable::InGameFlowManager()->CoinPlaceOrder(), 0); }},
      {"order past every place", "CoinPlaceInfo0", R"({"order":2147483647})", "Saved CoinPlaceInfo0 order 2147483647",
       [](RunningGame&) { EXPECT_EQ(ManagerTable::InGameFlowManager()->CoinPlaceOrder(), 23); }},
      {"huge cafe table level", "CafeTableListData0",
       R"({"datas":[{"index":0,"level":2147483647,"isDirty":false,"tipCount":0,"tipPrice":0},)"
       R"({"index":1,"level":0,"isDirty":false,"tipCount":0,"tipPrice":0},)"
       R"({"index":2,"level":0,"isDirty":false,"tipCount":0,"tipPrice":0}]})",
       "Saved CafeTableListData0 level of cafe table 0 2147483647",
       [cafeTable](RunningGame& game) { EXPECT_EQ(cafeTable(game, 0).CurLevel(), 1); }},
      {"negative cafe table level", "CafeTableListData0",
       R"({"datas":[{"index":0,"level":1,"isDirty":false,"tipCount":0,"tipPrice":0},)"
       R"({"index":1,"level":-3,"isDirty":false,"tipCount":0,"tipPrice":0},)"
       R"({"index":2,"level":0,"isDirty":false,"tipCount":0,"tipPrice":0}]})",
       "Saved CafeTableListData0 level of cafe table 1 -3",
       [cafeTable](RunningGame& game) { EXPECT_EQ(cafeTable(game, 1).CurLevel(), 0); }},
      {"negative machine level", "CafeMachineData0",
       R"({"cafeMachineStorageCount":0,"hotChocoStorageCount":0,"level":-2,"isOpen":true})",
       "Saved CafeMachineData0 level -2",
       [](RunningGame&) { EXPECT_EQ(GlobalManagerTable::GlobalDataManager()->GetCafeMachineData().Level(), 0); }},
      {"negative tips", "CafeTableListData0",
       R"({"datas":[{"index":0,"level":1,"isDirty":false,"tipCount":3,"tipPrice":-5},)"
       R"({"index":1,"level":0,"isDirty":false,"tipCount":0,"tipPrice":0},)"
       R"({"index":2,"level":0,"isDirty":false,"tipCount":0,"tipPrice":0}]})",
       "Saved CafeTableListData0 tipPrice of cafe table 0 -5",
       [cafeTable](RunningGame& game) {
         // Only the price was damaged, yet the count of 3 goes too: the box ends with neither
         // money nor tips.
         EXPECT_EQ(cafeTable(game, 0).tipBox->Money(), 0);
         EXPECT_EQ(cafeTable(game, 0).tipBox->Count(), 0);
       }},
      {"counter entry of no counter", "CounterData0",
       R"({"datas":[{"money":40,"moneyObjCount":4,"counterType":7,"isOpen":true},)"
       R"({"money":0,"moneyObjCount":0,"counterType":1,"isOpen":true},)"
       R"({"money":0,"moneyObjCount":0,"counterType":2,"isOpen":true}]})",
       "Saved CounterData0: the entries of counter type 7",
       [](RunningGame& game) {
         // The entry of type 7 stands where type 0, this counter's, should be. The counter opens
         // all the same, because the saved order of 20 lies past its coin place.
         EXPECT_TRUE(game.Find<Counter>("DulcettCounter").parent->ActiveSelf());  // Bought: it opens.
         // If the stray entry were kept beside a new one for this counter, there would be 4.
         EXPECT_EQ(GlobalManagerTable::GlobalDataManager()->GetCounterListData().GetCount(), 3);
       }},
      {"stock entry of no table", "StorageInfo0",
       R"({"datas":[{"index":-5,"productionCount":3},{"index":1,"productionCount":0},)"
       R"({"index":2,"productionCount":0},{"index":3,"productionCount":0},)"
       R"({"index":3,"productionCount":0},{"index":4,"productionCount":0},)"
       R"({"index":5,"productionCount":0},{"index":6,"productionCount":0},)"
       R"({"index":8,"productionCount":0}]})",
       "Saved StorageInfo0: the stock entries of index -5 match no opened display table",
       [](RunningGame& game) {
         // The stray index -5 stands where Table0's entry should be. The table still opens, as the
         // opened table count covers it, and it must have a stock entry of its own again.
         EXPECT_TRUE(game.Find<Table>("Table0").IsOpened());
         EXPECT_NE(game.Find<Table>("Table0").Stoage().MyData(), nullptr);
       }},
  };
  for (const RestoreCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::filesystem::remove_all(Data());
    Texts texts = CafeOpenStage();
    // Replaces the whole text of one key and leaves the rest consistent, so the error line can
    // only come from this value.
    texts[test.key] = test.text;
    Write(texts);
    {
      Engine::Testing::LogCapture log;
      RunningGame game(Data(), assets.Root());
      ASSERT_TRUE(game.ReachStage());
      // Exactly one line: none would mean the damage was passed over in silence, and more would
      // mean it was named again or upset another part of the restore.
      ASSERT_EQ(log.Errors().size(), 1u) << (log.Errors().empty() ? "" : log.Errors().back());
      EXPECT_TRUE(log.HasError(test.error)) << log.Errors().front();
      test.check(game);
      game.world.App().Quit();
    }
    // What was brought back within reach is saved so: the next start names nothing.
    Engine::Testing::LogCapture log;
    RunningGame game(Data(), assets.Root());
    ASSERT_TRUE(game.ReachStage());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  }
}

}  // namespace
