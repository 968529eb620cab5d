#include <gtest/gtest.h>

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
    auto config = std::make_unique<Data::ConfigDataObject>();
    config->playerDefaultMoney = 20;
    Data::ConfigDataObject::SetInstance(std::move(config));
  }
  void TearDown() override { Data::ConfigDataObject::SetInstance(nullptr); }
  Engine::MemoryPrefsStore store;
};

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
  EXPECT_EQ(back.GetDataByIndex(2), nullptr);
  EXPECT_EQ(back.GetDataByIndex(-1), nullptr);

  auto counters = Parsed<CounterListData>(
      R"({"datas":[{"money":5,"counterType":1},{"money":9,"moneyObjCount":3,"counterType":1,"isOpen":true}]})");
  CounterData* brolas = counters.GetCounterDataByType(CounterType::Brolas);
  ASSERT_NE(brolas, nullptr);
  EXPECT_EQ(brolas->Money(), 5);          // The first of two of the same type.
  EXPECT_FALSE(brolas->IsOpen());         // Missing flag reads as closed.
  EXPECT_EQ(brolas->MoneyObjCount(), 0);  // Missing number reads as 0.
  EXPECT_EQ(counters.GetCounterDataByType(CounterType::Cafe), nullptr);
}

TEST_F(RecordsTest, LoadFallsBackToDefaultsOnMissingOrBrokenText) {
  LogCapture capture;
  PlayerInfoData missing;
  missing.Load(store, "PlayerInfo0");
  EXPECT_FALSE(missing.IsParse());
  EXPECT_EQ(missing.Money(), 20);
  EXPECT_TRUE(capture.Errors().empty());

  for (const char* broken : {"{not json", "[1,2]", "", "42"}) {
    store.SetString("PlayerInfo0", broken);
    PlayerInfoData player;
    player.Load(store, "PlayerInfo0");
    EXPECT_FALSE(player.IsParse()) << broken;
    EXPECT_EQ(player.Money(), 20) << broken;
  }
  EXPECT_TRUE(capture.HasError("PlayerInfo0"));

  store.SetString("PlayerInfo0", R"({"money":1e30,"stackLevel":"three","moveSpeedLevel":2.9})");
  PlayerInfoData odd;
  odd.Load(store, "PlayerInfo0");
  EXPECT_TRUE(odd.IsParse());
  EXPECT_EQ(odd.Money(), 2147483647);  // Saturates instead of overflowing.
  EXPECT_EQ(odd.StackLevel(), 0);      // Not a number: 0.
  EXPECT_EQ(odd.MoveSpeedLevel(), 2);  // Truncated toward zero.
}

TEST_F(RecordsTest, StageProgressLoadsOnlyWhenTheStageWasSaved) {
  {
    GameProgressData fresh(store, 10);
    EXPECT_EQ(fresh.GetOpenedTableData().OpenedTableCount(), -1);
    fresh.GetPlayerInfoData().UpdateMoney(77);
    fresh.GetOpenedTableData().UpdateCurCount(3);
    fresh.SaveAll(10);
  }
  EXPECT_TRUE(store.HasKey("PlayerInfo10"));
  EXPECT_TRUE(store.HasKey("CafeMachineData10"));
  EXPECT_FALSE(store.HasKey("PlayerInfo1"));
  {
    GameProgressData unsaved(store, 10);  // No IsSaved10 flag yet: a new game.
    EXPECT_EQ(unsaved.GetPlayerInfoData().Money(), 20);
  }
  store.SetInt("IsSaved10", 1);
  store.DeleteKey("TutorialData10");
  GameProgressData saved(store, 10);
  EXPECT_EQ(saved.GetPlayerInfoData().Money(), 77);
  EXPECT_EQ(saved.GetOpenedTableData().OpenedTableCount(), 3);
  EXPECT_EQ(saved.TutorailData().Index(), 0);  // Its own key missing: defaults.
  EXPECT_FALSE(saved.TutorailData().IsParse());

  store.SetInt("IsSaved10", 2);  // Any other value counts as unsaved for loading.
  EXPECT_EQ(GameProgressData(store, 10).GetPlayerInfoData().Money(), 20);
  EXPECT_EQ(GameProgressData::StageKey("IsSaved", 10), "IsSaved10");
}

}  // namespace
