// The stage files: the shipped stages read and check clean, and a broken copy of either is refused
// with a message naming the file and the field, for each kind of fault the check knows.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "game/data/DataAssets.h"
#include "game/stages/GameStages.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;

namespace {

// Returns the file's raw text, so each test edits a copy in memory and the shipped file stays as
// it is. An unopened file gives an empty string, which the callers notice when their search for
// the text to edit finds nothing.
std::string ShippedStage(const char* file = "stage1.json") {
  std::ifstream in(Testing::SourceAssets() / "Stages" / file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Every message of a load, one a line.
std::string Joined(const std::vector<std::string>& messages) {
  // The newline after each message keeps neighbours apart, so a search for one phrase cannot match
  // across the end of one message and the start of the next. Two separate searches may still hit
  // two different messages.
  std::string all;
  for (const std::string& message : messages) all += message + "\n";
  return all;
}

/// An edit of the shipped stage and what its refusal says.
struct Edit {
  // Label printed in front of a failure, to tell which row of the table went wrong.
  const char* what;
  // Must match the file character for character, spaces included. The first match is the one
  // replaced, so a row adds neighbouring text where the field alone occurs more than once.
  std::string from;  ///< Text of the shipped file...
  std::string to;    ///< ...replaced by this.
  // A part of the expected message, not the whole of it, so a row can leave out the wording it
  // does not care about.
  std::string message;
};

// Carries a stage text through the real load: the text is written into a folder of its own, read
// back through an AssetLibrary and checked against config, and the messages come back to the test.
// GoogleTest builds a new fixture for each test, so a test may change config without affecting the
// others.
class StageDefinitionTest : public ::testing::Test {
 protected:
  // The configuration comes from the shipped assets, not from the folders the tests write, so a
  // refusal stems from the stage text alone. EXPECT is used because GoogleTest's fatal assertions
  // cannot return out of a constructor.
  StageDefinitionTest() {
    Engine::AssetLibrary shipped(Testing::SourceAssets());
    Engine::AssetErrors errors;
    config = LoadConfigDataObject(shipped, {}, errors);
    EXPECT_TRUE(errors.Empty());
  }

  /// Loads the stage folder holding text as stage 1 beside the shipped stage 2; the messages,
  /// empty when clean.
  std::vector<std::string> Load(const std::string& text, StageContent* content = nullptr) {
    // Stage 2 has to come along even when the test is about stage 1: stage 1's popup offers it,
    // and without the file a clean stage 1 would be refused too.
    return LoadStages({{"stage1.json", text}, {"stage2.json", ShippedStage("stage2.json")}}, content);
  }
  /// Loads a stage folder of these files and texts.
  std::vector<std::string> LoadStages(const std::vector<std::pair<std::string, std::string>>& files,
                                      StageContent* content = nullptr) {
    // A new folder for each call, so no file of an earlier case takes part in this load. It is a
    // local that lives until the messages have been copied out.
    Engine::Testing::AssetFolder folder;
    for (const auto& [name, text] : files) folder.Write("Stages/" + name, text);
    Engine::AssetLibrary assets(folder.Root());
    Engine::AssetErrors errors;
    StageContent loaded = LoadStageContent(assets, *config, errors);
    // Handed over whether or not the load reported errors, so a caller should look at the messages
    // before relying on the content. A null pointer means the caller wants the messages alone.
    if (content) *content = std::move(loaded);
    return errors.Messages();
  }

  /// The shipped stage with c.from (which it must hold) replaced by c.to is refused with a
  /// message naming the file and saying c.message; alone: with that one message only.
  void ExpectRefused(const Edit& c, bool alone) {
    // Starts from the shipped text each time, so edits do not pile up from one case to the next.
    std::string text = ShippedStage();
    const size_t at = text.find(c.from);
    // Guards against a stage file that has changed since the row was written; without it the
    // replace below would throw on npos. The fatal assertion leaves this helper but not the
    // caller's loop, so the remaining cases still run.
    ASSERT_NE(at, std::string::npos) << c.what << ": the shipped stage has no " << c.from;
    text.replace(at, c.from.size(), c.to);
    const std::vector<std::string> messages = Load(text);
    const std::string all = Joined(messages);
    EXPECT_FALSE(messages.empty()) << c.what << ": accepted";
    // Stricter mode for faults that must not set off follow-up messages: one message in total, and
    // no pair of adjacent single quotes, as would appear if an already quoted name were quoted
    // again.
    if (alone) {
      EXPECT_EQ(messages.size(), 1u) << c.what << "\n" << all;
      EXPECT_EQ(all.find("''"), std::string::npos) << c.what << ": doubled quotes\n" << all;
    }
    // The colon and space are part of the search, so the name has to stand as a prefix of the
    // message and not just turn up somewhere in it.
    EXPECT_NE(all.find("stage1.json: "), std::string::npos) << c.what << ": the file is not named\n" << all;
    EXPECT_NE(all.find(c.message), std::string::npos) << c.what << "\n" << all;
  }

  // Owned by the fixture and dereferenced by each load, so it must be set before the first one. A
  // test may alter it beforehand to check the stages against other values.
  std::unique_ptr<Data::ConfigDataObject> config;
};

TEST_F(StageDefinitionTest, TheShippedStagesAreClean) {
  StageContent content;
  const std::vector<std::string> messages = Load(ShippedStage(), &content);
  EXPECT_TRUE(messages.empty()) << Joined(messages);
  // Fatal, because the lines below take the first and the second stage, which must exist.
  ASSERT_EQ(content.stages.size(), 2u);
  const StageDefinition& stage = content.stages.front();
  EXPECT_EQ(stage.name, "Stage1");
  EXPECT_EQ(stage.startTableCount, 1);
  // One past the last coin place: the 22 places have orders 1 to 22, so the next stage is offered
  // at 23.
  EXPECT_EQ(stage.stageUIOpenOrder, 23);
  EXPECT_EQ(stage.coinPlaces.size(), 22u);
  EXPECT_EQ(stage.tables.size(), 8u);  // Seven indices, index 3 on two tables.
  EXPECT_EQ(stage.tutorial.points.size(), 6u);
  ASSERT_TRUE(stage.cafe.has_value());
  // The cafe's indices carry on from the ordinary tables: seven indices run from 0 to 6, so the
  // cafe gets 7 and 8.
  EXPECT_EQ(stage.cafe->machineTableIndex, 7);  // The station first: cups exist before they are sold.
  EXPECT_EQ(stage.cafe->hotChocoTableIndex, 8);
  EXPECT_EQ(stage.cafe->tables.size(), 3u);
  EXPECT_EQ(stage.cafe->stat.tableTimerTimePerCup, (std::vector<float>{6.0f, 4.5f}));
  EXPECT_EQ(stage.spawner.interval, 4.0f);
  EXPECT_EQ(stage.spawner.mostItemsPerCustomer, 2);
  EXPECT_EQ(stage.targetMinutes, 30.0f);

  const StageDefinition& second = content.stages[1];
  EXPECT_EQ(second.name, "Stage2");
  EXPECT_EQ(second.coinPlaces.size(), 16u);
  EXPECT_EQ(second.tables.size(), 13u);  // Eleven indices, two of them on two tables.
  EXPECT_FALSE(second.cafe.has_value());
  // Fatal, like the two other ASSERTs below, since the lines after it index into the list or read
  // the optional.
  ASSERT_EQ(second.areas.size(), 1u);
  ASSERT_TRUE(second.areas[0].ground.has_value());
  EXPECT_EQ(second.areas[0].markers.size(), 1u);
  ASSERT_EQ(second.counters.size(), 2u);
  // One counter open and one shut: a player may enter this stage with no money, so something must
  // sell before the first purchase.
  EXPECT_TRUE(second.counters[0].openAtStart);
  EXPECT_FALSE(second.counters[1].openAtStart);
  EXPECT_EQ(second.stagePopup.stages.size(), 3u);
  EXPECT_EQ(second.targetMinutes, 45.0f);
}

TEST_F(StageDefinitionTest, ABrokenStageNamesTheFileAndTheField) {
  // Rows that drop a field also drop its comma, so the text stays valid JSON and the check itself
  // is what refuses it. Renaming a key, as "cafe" to "noCafe", hides a whole section the same way.
  // Turning order 7 into 23 keeps 22 places but leaves a hole at 7. Raw strings that span lines
  // hold the file's line breaks and indentation, so reformatting the stage file means updating
  // them.
  const Edit cases[] = {
      {"a required field missing", R"("startTableCount": 1,)", "", "field 'startTableCount'"},
      {"an unknown item kind", R"("kind": "Glimms", "index": 1)", R"("kind": "Glimmz", "index": 1)",
       "unknown name 'Glimmz'"},
      {"a point that is not x, y, z", R"("spawner": {"position": [-4.0, 0.0, -1.2],)",
       R"("spawner": {"position": [-4.0, 0.0],)", "field 'spawner.position': expected three numbers"},
      {"customers that never come", R"("interval": 4.0)", R"("interval": 0)",
       "field 'spawner.interval': must be between 0.1 and 3600, not 0"},
      {"a stage meant to take no time", R"("targetMinutes": 30)", R"("targetMinutes": 0)",
       "field 'targetMinutes': must be between 1 and 600, not 0"},
      {"customers who buy nothing", R"("mostItemsPerCustomer": 2)", R"("mostItemsPerCustomer": 0)",
       "field 'spawner.mostItemsPerCustomer': must be between 1 and 16, not 0"},
      {"a bad colour", R"("color": "7FB3E6")", R"("color": "blue")", "expected a colour as RRGGBB"},
      {"a gap in the table indices", R"("index": 6,)", R"("index": 8,)", "table indices must run from 0"},
      {"an order without a coin place", R"("order": 7,)", R"("order": 23,)", "no coin place has order 7"},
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
      {"the cafe counter before the station of the lower index",
       R"("order": 14, "type": "CafeMachine", "price": 400,
     "position": [17.5, 0.0, 14.2], "cameraMove": true},
    {"name": "CoinPlaceCafeCounter", "order": 15,)",
       R"("order": 15, "type": "CafeMachine", "price": 400,
     "position": [17.5, 0.0, 14.2], "cameraMove": true},
    {"name": "CoinPlaceCafeCounter", "order": 14,)",
       "the cafe counter must come after the machine station"},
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
  // Further messages are allowed here, since one edit can break several things: without the cafe
  // section, for instance, more than one coin place loses what it needs.
  for (const Edit& c : cases) ExpectRefused(c, false);
}

/// Edits of the shipped stage that once crashed the game, ran it out of memory, overflowed,
/// stalled the stage or flooded the terminal: each is refused with exactly one message naming
/// the field.
TEST_F(StageDefinitionTest, EachFaultIsRefusedWithOneMessage) {
  // Shared by two rows: one replaces this area, the other keeps it and adds a second one far away.
  // The trailing comma is included so that another entry can follow directly.
  const std::string navigation = R"("center": [0.0, 0.0, 8.0], "size": [20.0, 16.0]},)";
  std::string manySpots = R"("spawnPositions": [0.0)";
  // Adds 1001 numbers to the one already there, 1002 in all. That is the smallest multiple of
  // three above 1000, so the list still divides into whole x, y, z points and its length is the
  // one thing wrong.
  for (int32_t i = 1; i < 1002; ++i) manySpots += ", 0.0";
  manySpots += "]";
  // The order rows show how one edit stays one message. Order 1 made 23 leaves an unbroken run
  // from 2 to 23, so just the start is wrong. Order 3 made 2 leaves 3 empty, yet the duplicate
  // alone is reported. Order 2 made 99 opens two gaps, 2 and 23 to 98, named together in a single
  // message.
  const Edit cases[] = {
      {"a walkable area far out", navigation, R"("center": [1e30, 0.0, 1e30], "size": [20.0, 16.0]},)",
       "field 'navigation[0].center': every coordinate must be within 1000 m of 0"},
      {"walkable areas too far apart for one mesh", navigation,
       navigation + R"( {"center": [990.0, 0.0, 990.0], "size": [10.0, 10.0]},)",
       "field 'navigation': the floors span"},
      {"a huge order", R"("order": 7,)", R"("order": 2147483647,)",
       "field 'coinPlaces[6].order': must be between 0 and 1000, not 2147483647"},
      {"a huge number of customer spots", R"("index": 0, "position": [-5.5, 0.0, 7.5])",
       R"("index": 0, "position": [-5.5, 0.0, 7.5], "customerSpots": 100000000)",
       "field 'tables[0].customerSpots': must be between 0 and 16"},
      {"a huge queue", R"("yaw": -90.0, "queuePoints": 4)", R"("yaw": -90.0, "queuePoints": 100000000)",
       "field 'counters[0].queuePoints': must be between 1 and 32"},
      {"huge hands", R"("handSlots": 14)", R"("handSlots": 100000000)", "field 'player.handSlots'"},
      {"a huge floor", R"("size": [20.0, 16.0], "color")", R"("size": [20000.0, 20000.0], "color")",
       "field 'floors[0].size': expected two numbers [width, depth], each above 0 and at most 200 m"},
      {"a floor past what an int holds", R"("size": [20.0, 16.0], "color")", R"("size": [1e10, 16.0], "color")",
       "field 'floors[0].size'"},
      {"a shelf of overflowing places", R"("name": "ShelfDulcett", "kind": "Dulcett",)",
       R"("name": "ShelfDulcett", "kind": "Dulcett", "layers": 2147483647,)",
       "field 'shelves[0].layers': must be between 1 and 16"},
      {"tip notes past what an int holds", R"("tipNotes": [2, 3])", R"("tipNotes": [3e9, 3])",
       "field 'cafe.levels.tipNotes[0]': 3000000000 does not fit"},
      {"tip notes in halves", R"("tipNotes": [2, 3])", R"("tipNotes": [2.5, 3])",
       "field 'cafe.levels.tipNotes[0]': expected a whole number"},
      {"a huge start table count", R"("startTableCount": 1,)", R"("startTableCount": 2147483647,)",
       "field 'startTableCount': must be between 0 and 256, not 2147483647"},
      {"a cashier place that opens nothing", R"("type": "HireCasher", "casherAt": "DulcettCounter")",
       R"("type": "Casher", "casherAt": "DulcettCounter")", "field 'coinPlaces[4].type': a Casher place opens nothing"},
      {"a trash place that opens nothing", R"("type": "CreateTable", "price": 30)", R"("type": "Trash", "price": 30)",
       "field 'coinPlaces[1].type': a Trash place opens nothing"},
      {"orders that do not start where a new game does", R"("order": 1,)", R"("order": 23,)",
       "the first order must be 1, the order a new game starts at (startTableCount), not 2"},
      {"two places of one order", R"("order": 3,)", R"("order": 2,)",
       "field 'coinPlaces[2].order': 2 is also the order of coinPlaces[1]; each order opens one place"},
      {"one wrong order", R"("order": 2,)", R"("order": 99,)",
       "the orders must run from 1 to 99 without gaps; no coin place has order 2, 23 to 98"},
      {"a missing price", R"("type": "CreateTable", "price": 30, )", R"("type": "CreateTable", )",
       "field 'coinPlaces[1].price': missing"},
      {"a list longer than any the builders take",
       R"("spawnPositions": [7.8, 0.0, 9.0, 8.8, 0.0, 9.0, 7.8, 0.0, 10.2])", manySpots,
       "field 'staff.spawnPositions': holds 1002 entries; a list holds at most 1000"},
      {"a cafe place for another counter", R"("type": "CafeCounter", "counterType": "Cafe")",
       R"("type": "CafeCounter", "counterType": "Brolas")", "field 'coinPlaces[14].counterType': must be Cafe"},
  };
  // Asks for exactly one message per case, unlike the test above.
  for (const Edit& c : cases) ExpectRefused(c, true);
}

/// The check's arithmetic holds for any configuration: the top capacity of a huge upgrade step is
/// more than any hands hold, not a wrapped-around small number.
TEST_F(StageDefinitionTest, AHugeCapacityStepIsMoreThanTheHandsHold) {
  // Set before the load, because the check reads the configuration while loading. The stage texts
  // stay as shipped.
  config->playerStackIncreaseScale = std::numeric_limits<int32_t>::max();
  // One message for each stage file, whose player has 14 hand slots.
  const std::vector<std::string> messages = Load(ShippedStage());
  // Both stages are checked against the same configuration, so each file yields its own message.
  ASSERT_EQ(messages.size(), 2u) << Joined(messages);
  for (const std::string& message : messages) {
    // The expected number is 5 x 2147483647 + 4 = 10737418239, well beyond 32 bits, so the sum has
    // to be made and printed in a wider type.
    EXPECT_NE(message.find("14 slots cannot hold the top capacity of 10737418239"), std::string::npos) << message;
  }
}

// Stage 2's own fields and the checks across the stage files, each broken in a copy of stage 2
// loaded beside the shipped stage 1.
TEST_F(StageDefinitionTest, ABrokenStageTwoNamesTheFileAndTheField) {
  // Has the same four strings as Edit, but message must follow directly after the file name.
  // ExpectRefused cannot serve here, as it edits stage 1 and searches for that file's name.
  struct Case {
    const char* what;
    std::string from;
    std::string to;
    std::string message;
  };
  // Several rows set stage 2 against the rest of the game: its popup needs a slot for each
  // existing stage, the same price for a stage as the other file gives, and "comingSoon" on
  // exactly those slots that have no stage file. List positions in the messages count from 0, so
  // stages[2] is the slot of stage 3.
  const Case cases[] = {
      {"markers without a ground", R"("ground": {"center": [15.0, 0.0, 8.0], "size": [9.6, 15.6]},)", "",
       "field 'areas[0].markers': markers pop up while the player is on the area's ground"},
      {"a ground without its size", R"(, "size": [9.6, 15.6]})", "}", "field 'areas[0].ground.size'"},
      {"a marker with a flat side", R"("size": [0.16, 0.7, 2.6])", R"("size": [0.16, 0.0, 2.6])",
       "field 'areas[0].markers[0].size': expected three numbers [x, y, z], each above 0"},
      {"a marker without a name", R"("name": "CandyHallSign", )", "", "field 'areas[0].markers[0].name'"},
      {"a marker in no colour", R"("color": "F07AA0")", R"("color": "pink")",
       "field 'areas[0].markers[0].color': expected a colour as RRGGBB"},
      {"an open-at-start flag that is no flag", R"("openAtStart": true)", R"("openAtStart": "yes")",
       "field 'counters[0].openAtStart'"},
      {"no counter open from the start", R"(,
     "openAtStart": true)",
       "", "field 'counters': a later stage may be entered with no money"},
      {"a coin place for the counter open from the start", R"("type": "Counter", "counterType": "Brolas")",
       R"("type": "Counter", "counterType": "Dulcett")",
       "field 'coinPlaces[9].counterType': the Dulcett counter is open from the start"},
      {"a slot for a stage that does not exist", R"({"title": "Stage 3", "openPrice": 0, "comingSoon": true})",
       R"({"title": "Stage 3", "openPrice": 0})", "field 'stagePopup.stages[2]': there is no stage 3"},
      {"an existing stage announced as coming soon", R"("openPrice": 3000})",
       R"("openPrice": 3000, "comingSoon": true})", "field 'stagePopup.stages[1].comingSoon': stage 2 exists (Stage2)"},
      {"a stage with two prices", R"("openPrice": 3000})", R"("openPrice": 2500})",
       "field 'stagePopup.stages[1].openPrice': 2500 here but 3000 in"},
      {"a popup without every stage", R"(,
                            {"title": "Stage 2", "caption": "Candy-machine hall", "openPrice": 3000},
                            {"title": "Stage 3", "openPrice": 0, "comingSoon": true})",
       "", "field 'stagePopup.stages': 1 slots for the game's 2 stages"},
      {"a machine with no shelf of its candy", R"("kind": "Machine_Brola", "position": [13.0)",
       R"("kind": "Machine_Glimms", "position": [13.0)", "field 'tables[8].kind': no shelf holds Machine_Brola"},
  };
  for (const Case& c : cases) {
    std::string text = ShippedStage("stage2.json");
    const size_t at = text.find(c.from);
    // Fatal in the test body itself, so a row whose text is gone from the file ends the test and
    // the rows after it do not run.
    ASSERT_NE(at, std::string::npos) << c.what << ": the shipped stage 2 has no " << c.from;
    text.replace(at, c.from.size(), c.to);
    const std::vector<std::string> messages = LoadStages({{"stage1.json", ShippedStage()}, {"stage2.json", text}});
    const std::string all = Joined(messages);
    // File name and message are searched for as one string, so both must stand in the same
    // message; a matching complaint about stage 1 does not count.
    EXPECT_NE(all.find("stage2.json: " + c.message), std::string::npos) << c.what << "\n" << all;
  }
  // Without its stage 2 file, stage 1's popup would sell a stage that is not there.
  const std::string alone = Joined(LoadStages({{"stage1.json", ShippedStage()}}));
  // The complaint falls on stage 1, the file that offers the missing stage; slot [1] is stage 2,
  // counted from 0.
  EXPECT_NE(alone.find("stage1.json: field 'stagePopup.stages[1]': there is no stage 2"), std::string::npos) << alone;
}

// The folder exists and holds a file, but no stage. Finding nothing to load must be an error in
// itself, or the game would start with an empty list. The wording of the message is left open.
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
