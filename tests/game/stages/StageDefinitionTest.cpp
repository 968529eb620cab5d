// The stage files: the shipped stage reads and checks clean, and a broken copy of it is refused
// with a message naming the file and the field, for each kind of fault the check knows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "game/data/DataAssets.h"
#include "game/stages/GameStages.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;

namespace {

std::string ShippedStage() {
  std::ifstream file(Testing::SourceAssets() / "Stages" / "stage1.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class StageDefinitionTest : public ::testing::Test {
 protected:
  StageDefinitionTest() {
    Engine::AssetLibrary shipped(Testing::SourceAssets());
    Engine::AssetErrors errors;
    config = LoadConfigDataObject(shipped, {}, errors);
    EXPECT_TRUE(errors.Empty());
  }

  /// Loads the stage folder holding text as its only stage; the messages, empty when clean.
  std::vector<std::string> Load(const std::string& text, StageContent* content = nullptr) {
    Engine::Testing::AssetFolder folder;
    folder.Write("Stages/stage1.json", text);
    Engine::AssetLibrary assets(folder.Root());
    Engine::AssetErrors errors;
    StageContent loaded = LoadStageContent(assets, *config, errors);
    if (content) *content = std::move(loaded);
    return errors.Messages();
  }

  std::unique_ptr<Data::ConfigDataObject> config;
};

TEST_F(StageDefinitionTest, TheShippedStageIsClean) {
  StageContent content;
  const std::vector<std::string> messages = Load(ShippedStage(), &content);
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_EQ(content.stages.size(), 1u);
  const StageDefinition& stage = content.stages.front();
  EXPECT_EQ(stage.name, "Stage1");
  EXPECT_EQ(stage.startTableCount, 1);
  EXPECT_EQ(stage.stageUIOpenOrder, 23);
  EXPECT_EQ(stage.coinPlaces.size(), 22u);
  EXPECT_EQ(stage.tables.size(), 8u);  // Seven indices, index 3 on two tables.
  EXPECT_EQ(stage.tutorial.points.size(), 6u);
  ASSERT_TRUE(stage.cafe.has_value());
  EXPECT_EQ(stage.cafe->machineTableIndex, 7);  // The station first: cups exist before they are sold.
  EXPECT_EQ(stage.cafe->hotChocoTableIndex, 8);
  EXPECT_EQ(stage.cafe->tables.size(), 3u);
  EXPECT_EQ(stage.cafe->stat.tableTimerTimePerCup, (std::vector<float>{6.0f, 4.5f}));
}

TEST_F(StageDefinitionTest, ABrokenStageNamesTheFileAndTheField) {
  struct Case {
    const char* what;
    std::string from;  ///< Text of the shipped file...
    std::string to;    ///< ...replaced by this.
    std::string message;
  };
  const Case cases[] = {
      {"a required field missing", R"("startTableCount": 1,)", "", "field 'startTableCount'"},
      {"an unknown item kind", R"("kind": "Glimms", "index": 1)", R"("kind": "Glimmz", "index": 1)",
       "unknown name 'Glimmz'"},
      {"a point that is not x, y, z", R"("spawner": {"position": [-4.0, 0.0, -1.2]})",
       R"("spawner": {"position": [-4.0, 0.0]})", "field 'spawner.position': expected three numbers"},
      {"a bad colour", R"("color": "7FB3E6")", R"("color": "blue")", "expected a colour as RRGGBB"},
      {"a gap in the table indices", R"("index": 6,)", R"("index": 8,)", "table indices must run from 0"},
      {"an order without a coin place", R"("order": 7,)", R"("order": 15,)", "no coin place has order 7"},
      {"a next-stage order past the last place", R"("stageUIOpenOrder": 23)", R"("stageUIOpenOrder": 24)",
       "field 'stageUIOpenOrder'"},
      {"an office that does not exist", R"("office": "StaffOffice")", R"("office": "StafOffice")",
       "no office is named 'StafOffice'"},
      {"a cashier for no counter", R"("casherAt": "BrolasCounter")", R"("casherAt": "Brolas")",
       "no counter is named 'Brolas'"},
      {"a new area that does not exist", R"("newMap": "BrolasRoom")", R"("newMap": "BrolasHall")",
       "no area is named 'BrolasHall'"},
      {"a shelf in an unknown area", R"("area": "BrolasRoom", "kind": "Brolas",)",
       R"("area": "Cellar", "kind": "Brolas",)", "shelves[5].area"},
      {"a table kind without a shelf", R"("kind": "MiniChoco_Brola", "position": [7.4)",
       R"("kind": "Brolas_Bundle", "position": [7.4)", "no shelf holds MiniChoco_Brola"},
      {"too few staff spots", R"("spawnPositions": [7.8, 0.0, 9.0, 8.8, 0.0, 9.0, 7.8, 0.0, 10.2])",
       R"("spawnPositions": [7.8, 0.0, 9.0])", "1 spots for a hire limit of 3"},
      {"hands smaller than the top capacity", R"("handSlots": 14)", R"("handSlots": 10)",
       "10 slots cannot hold the top capacity of 14"},
      {"more table places than tables", R"("type": "HireCasher", "casherAt": "BrolasCounter")",
       R"("type": "CreateTable", "casherAt": "BrolasCounter")", "9 places open tables but only 8 table indices"},
      {"a tutorial point showing nothing", R"("target": "Table0")", R"("target": "Table9")",
       "nothing is named 'Table9'"},
      {"a cafe index that does not follow the tables", R"("index": 8})", R"("index": 9})",
       "field 'cafe.hotChocoTable.index': must be 7 or 8"},
      {"the cafe counter before the station of the lower index", R"("order": 14, "type": "CafeMachine")",
       R"("order": 16, "type": "CafeMachine")", "the cafe counter must come after the machine station"},
      {"a cafe table levelled before it opens", R"("targetTableIndex": 2)", R"("targetTableIndex": 3)",
       "cafe table 3 is not open by then (3 are)"},
      {"a cafe place in a stage without a cafe", R"("cafe": {)", R"("noCafe": {)",
       "this coin place needs the stage's cafe"},
      {"a cafe counter place for another counter", R"("type": "CafeCounter", "counterType": "Cafe")",
       R"("type": "CafeCounter", "counterType": "Brolas")", "must be Cafe"},
      {"a cafe without tables", R"("tables": [
      {"position": [12.0, 0.0, 8.0]},)", R"("tablez": [
      {"position": [12.0, 0.0, 8.0]},)", "a cafe needs at least one table"},
      {"not JSON at all", R"("name": "Stage1",)", R"("name": "Stage1",,)", "Stages/stage1.json"},
  };
  for (const Case& c : cases) {
    std::string text = ShippedStage();
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what << ": the shipped stage has no " << c.from;
    text.replace(at, c.from.size(), c.to);
    const std::vector<std::string> messages = Load(text);
    ASSERT_FALSE(messages.empty()) << c.what << ": accepted";
    std::string all;
    for (const std::string& message : messages) all += message + "\n";
    EXPECT_NE(all.find("stage1.json"), std::string::npos) << c.what << ": the file is not named\n" << all;
    EXPECT_NE(all.find(c.message), std::string::npos) << c.what << "\n" << all;
  }
}

TEST_F(StageDefinitionTest, AGameWithoutStagesIsRefused) {
  Engine::Testing::AssetFolder folder;
  folder.Write("Stages/readme.txt", "no stages yet");
  Engine::AssetLibrary assets(folder.Root());
  Engine::AssetErrors errors;
  const StageContent content = LoadStageContent(assets, *config, errors);
  EXPECT_TRUE(content.stages.empty());
  ASSERT_FALSE(errors.Empty());
}

}  // namespace
