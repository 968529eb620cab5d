/*
 * Checks how saved records turn into text and back, and what a load does with missing, damaged or
 * partly usable data. Single records go through GetJson and ParseData directly, or through Load
 * with an in-memory store, while GameProgressData covers a whole stage, whose record keys end in
 * the stage number. The rule behind the damage tests is that a load yields usable values, reports
 * the damage in one error line and keeps an unreadable text under a second key. The starting money
 * comes from the process-wide configuration, so the fixture has to install it before a record
 * takes its defaults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonParse.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/data/GameProgressData.h"
#include "game/data/PlayData.h"
#include "tests/support/LogCapture.h"

using namespace Tavrin;
using Engine::Testing::LogCapture;

namespace {

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 20 is the amount that shows a record fell back to its defaults; the tests store other
    // amounts, such as 77 or 5000, to tell the two apart.
    auto config = std::make_unique<Data::ConfigDataObject>();
    config->playerDefaultMoney = 20;
    Data::ConfigDataObject::SetInstance(std::move(config));
  }
  void TearDown() override { Data::ConfigDataObject::SetInstance(nullptr); }
  Engine::MemoryPrefsStore store;
};

// Reads a record straight from text, without the store. The check on the parse is non-fatal, so
// after a bad text the record is still handed back.
template <typename Record>
Record Parsed(std::string_view text) {
  Record record;
  const auto parsed = Engine::ParseJsonObject(text);
  EXPECT_TRUE(parsed.Ok()) << text;
  record.ParseData(parsed.value);
  return record;
}

TEST_F(RecordsTest, DefaultsAndTheirStoredText) {
  struct Case {
    std::function<std::string()> defaultText;
    std::string expected;
  };
  // Takes any record type by value and reduces it to its text, which lets the table below hold
  // different records behind one function type. Comparing whole texts pins the names and the order
  // of the fields as well as the values.
  auto defaulted = [](auto record) {
    record.SetDeafultData();
    return record.GetJson().Text();
  };
  const Case cases[] = {
      {[&] { return defaulted(PlayerInfoData{}); },
       R"({"moveSpeedLevel":0,"stackLevel":0,"money":20,"x":0,"y":0,"z":0})"},
      {[&] { return defaulted(CoinPlaceOrderData{}); }, R"({"order":0})"},
      {[&] { return defaulted(TutorialData{}); }, R"({"index":0})"},
      {[&] { return defaulted(OpenedTableData{}); }, R"({"openedTableCount":-1})"},
      {[&] { return defaulted(StageData{}); }, R"({"openedStageIndex":0})"},
      {[&] { return defaulted(StaffData{}); },
       R"({"isCasherOpen":false,"count":0,"moveSpeedLevel":0,"capacityLevel":0})"},
      {[&] { return defaulted(CafeMachineData{}); },
       R"({"cafeMachineStorageCount":0,"hotChocoStorageCount":0,"level":0,"isOpen":false})"},
      {[&] { return defaulted(StorageListData{}); }, R"({"datas":[]})"},
      {[&] { return defaulted(CafeTableDataList{}); }, R"({"datas":[]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.defaultText(), c.expected);
}

TEST_F(RecordsTest, PlayerInfoTextAndHeightAlwaysZero) {
  PlayerInfoData player;
  // The height of 3 is dropped when the text is written, so the position comes back as (4.5, 0,
  // -2). Whole numbers are written without a fraction, as in "z":-2.
  player.UpdateData(2, 1, {4.5f, 3.0f, -2.0f});
  player.UpdateMoney(350);
  EXPECT_EQ(player.GetJson().Text(), R"({"moveSpeedLevel":2,"stackLevel":1,"money":350,"x":4.5,"y":0,"z":-2})");
  const auto back = Parsed<PlayerInfoData>(player.GetJson().Text());
  EXPECT_EQ(back.GetPlayerPos(), (Engine::Vector3{4.5f, 0.0f, -2.0f}));
  EXPECT_EQ(back.Money(), 350);
}

TEST_F(RecordsTest, ListRecordRoundTripAndLookups) {
  StorageListData storages;
  StorageData first;
  first.Init(0, 6);
  StorageData second;
  second.Init(1, 0);
  storages.AddData(first);
  storages.AddData(second);
  const std::string text = storages.GetJson().Text();
  EXPECT_EQ(text, R"({"datas":[{"index":0,"productionCount":6},{"index":1,"productionCount":0}]})");
  auto back = Parsed<StorageListData>(text);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetDataByIndex(0)->ProductionCount(), 6);
  // Two entries fill positions 0 and 1, so 2 is the first position past the end. Both sides of the
  // range give a null pointer, which callers have to check.
  EXPECT_EQ(back.GetDataByIndex(2), nullptr);
  EXPECT_EQ(back.GetDataByIndex(-1), nullptr);

  // The two entries differ in every value but the type, so the checks below can tell which one was
  // returned: 5 and closed is the first, 9 and open the second.
  auto counters = Parsed<CounterListData>(
      R"({"datas":[{"money":5,"counterType":1},{"money":9,"moneyObjCount":3,"counterType":1,"isOpen":true}]})");
  CounterData* brolas = counters.GetCounterDataByType(CounterType::Brolas);
  ASSERT_NE(brolas, nullptr);
  EXPECT_EQ(brolas->Money(), 5);          // The first of two of the same type.
  EXPECT_FALSE(brolas->IsOpen());         // Missing flag reads as closed.
  EXPECT_EQ(brolas->MoneyObjCount(), 0);  // Missing number reads as 0.
  EXPECT_EQ(counters.GetCounterDataByType(CounterType::Cafe), nullptr);
}

TEST_F(RecordsTest, AnUnreadableTextIsNamedOnceKeptAsideAndGivesTheDefaults) {
  {
    // The capture lives in its own block, so it has ended before the loop below starts another
    // one.
    LogCapture capture;
    PlayerInfoData missing;
    missing.Load(store, "PlayerInfo0");
    EXPECT_FALSE(missing.IsParse());
    EXPECT_EQ(missing.Money(), 20);
    EXPECT_TRUE(capture.Errors().empty());  // A missing record is a new game, not damage.
  }

  // The last case is well-formed JSON whose number has 10,485,760 digits; it has to be refused
  // like the cut-off text, the missing value and the texts that are no object at all.
  const std::string tenMegabytes = "{\"money\":" + std::string(10 * 1024 * 1024, '7') + "}";
  for (const std::string& broken : {std::string(R"({"moveSpeedLevel":2,"stackLev)"), std::string(R"({"money":,})"),
                                    std::string("[1,2]"), std::string(""), std::string("42"), tenMegabytes}) {
    // Shortened so that a failure does not print the ten megabytes.
    SCOPED_TRACE(broken.substr(0, 40));
    LogCapture capture;
    store.SetString("PlayerInfo0", broken);
    PlayerInfoData player;
    player.Load(store, "PlayerInfo0");
    EXPECT_FALSE(player.IsParse());
    EXPECT_EQ(player.Money(), 20);
    // Fatal, because the length check below reads the first error and needs one to exist.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.HasError("Saved record PlayerInfo0 cannot be read"));
    EXPECT_LT(capture.Errors().front().size(), 400u);  // A huge text is not copied into the log.
    EXPECT_EQ(store.GetString("PlayerInfo0.unreadable"), broken);
  }

  LogCapture capture;
  // Removes the copy left by the loop; otherwise the last check could not show that a value that
  // is no text leaves no copy behind.
  store.DeleteKey("PlayerInfo0.unreadable");
  store.SetInt("PlayerInfo0", 7);  // Not even a text.
  PlayerInfoData number;
  number.Load(store, "PlayerInfo0");
  EXPECT_EQ(number.Money(), 20);
  EXPECT_EQ(capture.Errors().size(), 1u);
  EXPECT_TRUE(capture.HasError("Saved record PlayerInfo0 is an integer, not a text"));
  EXPECT_FALSE(store.HasKey("PlayerInfo0.unreadable"));
}

TEST_F(RecordsTest, UnusableValuesReadAsZeroAndAreNamedInOneLine) {
  // Held by pointer so that it can be ended and replaced within the test. The reset before each
  // replacement matters: assignment alone would construct the new capture while the old one is
  // still alive.
  auto capture = std::make_unique<LogCapture>();
  // The text is a valid object, so the load counts as parsed and only single fields fall back to
  // 0. 1e30 does not fit a 32-bit integer and 1e39 exceeds the largest float, about 3.4e38. The
  // array in "y" is reported even though the height reads as 0 in any case.
  const std::string text = R"({"money":1e30,"stackLevel":"three","moveSpeedLevel":2.9,"x":1e39,"y":[0],"z":-4.5})";
  store.SetString("PlayerInfo0", text);
  PlayerInfoData odd;
  odd.Load(store, "PlayerInfo0");
  EXPECT_TRUE(odd.IsParse());
  EXPECT_EQ(odd.Money(), 0);           // Beyond a 32-bit amount: unusable, not saturated.
  EXPECT_EQ(odd.StackLevel(), 0);      // Not a number.
  EXPECT_EQ(odd.MoveSpeedLevel(), 2);  // Truncated toward zero, as the rules say: not damage.
  EXPECT_EQ(odd.GetPlayerPos(), (Engine::Vector3{0.0f, 0.0f, -4.5f}));
  ASSERT_EQ(capture->Errors().size(), 1u);
  const std::string line = capture->Errors().front();
  for (const char* named :
       {"PlayerInfo0", "\"money\"", "\"stackLevel\" is a text, not a number", "\"x\"", "\"y\" is an array"}) {
    EXPECT_NE(line.find(named), std::string::npos) << named << " in " << line;
  }
  EXPECT_EQ(line.find("moveSpeedLevel"), std::string::npos);
  EXPECT_EQ(store.GetString("PlayerInfo0.unreadable"), text);

  // A list keeps the elements it can read.
  capture.reset();  // One capture at a time: a capture restores the console when it goes.
  capture = std::make_unique<LogCapture>();
  // The 7 is dropped, so the third element moves up to position 1, while the messages keep the
  // positions of the stored text, datas[1] and datas[2]. An element with one bad field is kept
  // with that field at 0.
  store.SetString("StorageInfo0", R"({"datas":[{"index":1,"productionCount":4},7,{"index":"2","productionCount":3}]})");
  StorageListData storages;
  storages.Load(store, "StorageInfo0");
  ASSERT_EQ(storages.GetCount(), 2);
  EXPECT_EQ(storages.GetDataByIndex(0)->ProductionCount(), 4);
  // GetDataByIndex takes the position in the list, not the record's own index field: position 1
  // holds a record whose Index is 0.
  EXPECT_EQ(storages.GetDataByIndex(1)->Index(), 0);
  EXPECT_EQ(storages.GetDataByIndex(1)->ProductionCount(), 3);
  ASSERT_EQ(capture->Errors().size(), 1u);
  EXPECT_TRUE(capture->HasError("\"datas[1]\" is a number, not an object"));
  EXPECT_TRUE(capture->HasError("\"datas[2].index\" is a text, not a number"));

  capture.reset();
  capture = std::make_unique<LogCapture>();
  store.SetString("StorageInfo0", R"({"datas":{"index":0,"productionCount":6}})");  // An object for a list.
  StorageListData object;
  object.Load(store, "StorageInfo0");
  // The object is not taken as a list of one element.
  EXPECT_EQ(object.GetCount(), 0);
  EXPECT_TRUE(capture->HasError("\"datas\" is an object, not an array"));
}

TEST_F(RecordsTest, StageProgressLoadsOnlyWhenTheStageWasSaved) {
  {
    GameProgressData fresh(store, 10);
    EXPECT_EQ(fresh.GetOpenedTableData().OpenedTableCount(), -1);
    EXPECT_FALSE(fresh.HasProgress());
    fresh.GetPlayerInfoData().UpdateMoney(77);
    fresh.GetOpenedTableData().UpdateCurCount(3);
    // Writes the records but not the IsSaved10 flag. The stored 77 therefore stays unread in the
    // next block, which gets the default 20, until the flag is set by hand further down.
    fresh.SaveAll(10);
  }
  EXPECT_TRUE(store.HasKey("PlayerInfo10"));
  EXPECT_TRUE(store.HasKey("CafeMachineData10"));
  // Guards against a key built from only part of the stage number.
  EXPECT_FALSE(store.HasKey("PlayerInfo1"));
  {
    GameProgressData unsaved(store, 10);  // No IsSaved10 flag yet: a new game.
    EXPECT_EQ(unsaved.GetPlayerInfoData().Money(), 20);
    EXPECT_FALSE(unsaved.HasProgress());
    unsaved.MarkRestored();  // Its scene set it up: from now on it holds the stage's progress.
    EXPECT_TRUE(unsaved.HasProgress());
  }
  store.SetInt("IsSaved10", 1);
  // One missing record must not spoil the others: money and table count still load while this one
  // takes its defaults.
  store.DeleteKey("TutorialData10");
  GameProgressData saved(store, 10);
  EXPECT_TRUE(saved.HasProgress());
  EXPECT_EQ(saved.GetPlayerInfoData().Money(), 77);
  EXPECT_EQ(saved.GetOpenedTableData().OpenedTableCount(), 3);
  EXPECT_EQ(saved.TutorailData().Index(), 0);  // Its own key missing: defaults.
  EXPECT_FALSE(saved.TutorailData().IsParse());
  EXPECT_EQ(GameProgressData::StageKey("IsSaved", 10), "IsSaved10");
}

TEST_F(RecordsTest, ADamagedSavedFlagIsNamedAndLosesNoRecord) {
  GameProgressData played(store, 3);
  played.GetPlayerInfoData().UpdateMoney(5000);
  played.SaveAll(3);
  // The flag counts as intact only as the integer 1. Another integer, a float of the same value
  // and a text are each damage, and in each case the records found in the store decide that the
  // stage was played.
  const std::vector<std::function<void()>> damages{
      [&] { store.SetInt("IsSaved3", 2); },
      [&] { store.SetFloat("IsSaved3", 1.0f); },
      [&] { store.SetString("IsSaved3", "1"); },
  };
  for (size_t i = 0; i < damages.size(); ++i) {
    SCOPED_TRACE(i);
    // The flag has to be damaged before the progress object is built, since the constructor does
    // the loading.
    damages[i]();
    LogCapture capture;
    GameProgressData loaded(store, 3);
    EXPECT_TRUE(loaded.HasProgress());
    EXPECT_EQ(loaded.GetPlayerInfoData().Money(), 5000);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.HasError("Saved flag IsSaved3"));
    EXPECT_TRUE(capture.HasError("the stage's saved records are loaded"));
  }
  // A damaged flag of a stage with no records stored: nothing to keep, a new game.
  store.SetInt("IsSaved4", 2);
  LogCapture capture;
  GameProgressData empty(store, 4);
  EXPECT_FALSE(empty.HasProgress());
  EXPECT_EQ(empty.GetPlayerInfoData().Money(), 20);
  EXPECT_TRUE(capture.HasError("the stage has no saved records and starts new"));
}

}  // namespace
