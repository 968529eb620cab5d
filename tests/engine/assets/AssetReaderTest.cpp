/*
 * Checks that AssetReader turns a JSON object into typed values and collects problems instead of
 * stopping at the first one. The fixture writes a text to disk, loads it through AssetLibrary and
 * passes it to ReadItem, a small loader that uses the reader's calls. Most cases start from one
 * good item and change a single field, so the one expected message can be traced to that change.
 * Messages gather in an AssetErrors object shared by the reader and the readers it hands out for
 * nested objects.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/AssetReader.h"
#include "tests/support/AssetFolder.h"

using namespace Engine;
using Engine::Testing::AssetFolder;

namespace {

// What a game loader of item definitions looks like on top of the reader.
struct ItemDefinition {
  int32_t type = 0;
  int32_t price = 0;
  float scale = 0.0f;
  bool needBoxObject = false;
  std::string templateName;
  std::vector<int32_t> levelPrices;
  float colorRed = 0.0f;
};

const NameSet templates = {"Dulcett", "Box"};

// Reads every field whatever happened to the earlier ones, so one pass can report several
// problems. The returned item is only meaningful if errors stayed empty.
ItemDefinition ReadItem(const JsonAsset& asset, AssetErrors& errors) {
  AssetReader read(asset, errors);
  ItemDefinition item;
  item.type = read.Int("type");
  item.price = read.Int("price");
  item.scale = read.Float("scale");
  item.needBoxObject = read.Bool("needBoxObject");
  // The last argument decides which names are valid: a NameSet here, a predicate in the list test
  // below.
  item.templateName = read.Reference("template", "template", templates);
  item.levelPrices = read.Ints("levelPrices");
  // Object gives back a usable reader even when the color is absent, so the chained Float needs no
  // check in between.
  item.colorRed = read.Object("color").Float("r");
  // Fail lets a loader report a rule of its own in the same "file: field" form. Int falls back to
  // 0 for a value it cannot read, and 0 passes this check, so a bad type is not reported twice.
  if (item.type < 0) read.Fail("type", "unknown item kind");
  return item;
}

class AssetReaderTest : public ::testing::Test {
 protected:
  // Loads Data/ObjectData/Dulcett.json with text and reads it as an item.
  ItemDefinition Read(const std::string& text) {
    folder.Write("Data/ObjectData/Dulcett.json", text);
    // Reload and not Load: a test may call Read many times on this one path, and Load would keep
    // returning the first text from the cache.
    const JsonAssetResult asset = assets.Reload("Data/ObjectData/Dulcett");
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(asset.Ok()) << asset.error;
    // Starts afresh so that the count covers this read alone.
    errors = AssetErrors();
    return asset.Ok() ? ReadItem(*asset.asset, errors) : ItemDefinition();
  }

  // Declared before assets because members are built in this order and assets needs folder.Root().
  AssetFolder folder;
  AssetLibrary assets{folder.Root()};
  AssetErrors errors;
};

// The fields of a good item, as raw JSON texts.
const std::vector<std::pair<std::string, std::string>> goodFields = {
    {"type", "3"},
    {"price", "12"},
    {"scale", "1.5"},
    {"needBoxObject", "true"},
    {"template", "\"Dulcett\""},
    {"levelPrices", "[10, 20.0, 30]"},
    {"color", R"({"r": 0.25, "g": 1, "b": 1})"},
};

// The good item with one field's value replaced (an empty value leaves the field out).
std::string ItemText(const std::string& changedField = {}, const std::string& changedValue = {}) {
  std::string text;
  for (const auto& [field, value] : goodFields) {
    // With the default arguments changedField is empty and matches no field, so the good values
    // are all written.
    const std::string& written = field == changedField ? changedValue : value;
    if (written.empty()) continue;
    // The brace goes before the first field actually written, and a comma before each later one.
    // ItemText("price", "") gives {"type": 3, "scale": 1.5, and so on, with no gap where the price
    // was.
    text += (text.empty() ? "{" : ", ") + ("\"" + field + "\": ") + written;
  }
  return text + "}";
}

}  // namespace

TEST_F(AssetReaderTest, AGoodAssetReadsWithoutErrors) {
  const ItemDefinition item = Read(ItemText());
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(errors.Empty()) << errors.Messages().front();
  EXPECT_EQ(item.type, 3);
  EXPECT_EQ(item.price, 12);
  // 1.5 and 0.25 have exact binary forms, so exact comparison works for the floats here.
  EXPECT_EQ(item.scale, 1.5f);
  EXPECT_TRUE(item.needBoxObject);
  EXPECT_EQ(item.templateName, "Dulcett");
  // 20.0 counts as a whole number because it has no fraction, while 12.5 is refused in the next
  // test.
  EXPECT_EQ(item.levelPrices, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(item.colorRed, 0.25f);
}

TEST_F(AssetReaderTest, EachProblemIsReportedByFileAndField) {
  const std::string file = "assets/Data/ObjectData/Dulcett.json: ";
  struct Case {
    std::string field;
    std::string value;  // Replaces the field's value in the good asset; empty removes the field.
    std::string message;
  };
  // 3e10 is whole but above 2147483647, the largest 32-bit value, so it gets a message about range
  // and not about type. "Dulcet" is one letter short of a known template.
  const Case cases[] = {
      {"price", R"("12")", "field 'price': expected a whole number, found a text"},
      {"price", "", "field 'price': missing; expected a whole number"},
      {"price", "12.5", "field 'price': expected a whole number, found 12.5"},
      {"price", "3e10", "field 'price': 30000000000 does not fit a 32-bit whole number"},
      {"scale", "true", "field 'scale': expected a number, found a boolean"},
      {"needBoxObject", "1", "field 'needBoxObject': expected true or false, found a number"},
      {"template", R"("Dulcet")", "field 'template': unknown template 'Dulcet'"},
      {"template", "7", "field 'template': expected the name of the template, found a number"},
      {"levelPrices", R"([10, "x", 30])", "field 'levelPrices[1]': expected a whole number, found a text"},
      {"levelPrices", "{}", "field 'levelPrices': expected an array, found an object"},
      {"color", R"({"g": 1})", "field 'color.r': missing; expected a number"},
      {"color", "", "field 'color': missing; expected an object"},  // Reported once, not again for color.r.
      {"type", "-1", "field 'type': unknown item kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " = " + c.value);
    const std::string text = ItemText(c.field, c.value);
    Read(text);
    // Exactly one message is allowed, so a problem that also set off a follow-up error would fail
    // here.
    ASSERT_EQ(errors.Count(), 1u) << (errors.Empty() ? text : errors.Messages()[0] + " / " + errors.Messages().back());
    EXPECT_EQ(errors.Messages()[0], file + c.message);
  }
}

TEST_F(AssetReaderTest, ListsOfObjectsNameTheElement) {
  folder.Write("Data/Stage.json",
               R"({"places": [{"price": 10, "sound": "Drop"}, {"price": "x", "sound": "Boom"}, 3]})");
  const JsonAssetResult asset = assets.Load("Data/Stage");
  ASSERT_TRUE(asset.Ok());
  AssetReader read(*asset.asset, errors);
  const auto isSound = [](std::string_view name) { return name == "Drop" || name == "Purchase"; };
  std::vector<int32_t> prices;
  // The loop still runs three times: the element 3 is no object, but it gets a reader that returns
  // defaults and reports nothing more.
  for (AssetReader& place : read.Objects("places")) {
    prices.push_back(place.Int("price"));
    place.Reference("sound", "sound", isSound);
  }
  EXPECT_EQ(prices, (std::vector<int32_t>{10, 0, 0}));
  // places[2] comes first because Objects checks the elements before the loop body reads any
  // field.
  EXPECT_EQ(errors.Messages(),
            (std::vector<std::string>{
                "assets/Data/Stage.json: field 'places[2]': expected an object, found a number",
                "assets/Data/Stage.json: field 'places[1].price': expected a whole number, found a text",
                "assets/Data/Stage.json: field 'places[1].sound': unknown sound 'Boom'",
            }));
}
