/*
 * Checks parsing of JSON text and the forgiving way JsonValue hands out fields. A getter for a
 * missing field or one of the wrong kind returns a default (0, false, or an empty text or list)
 * instead of failing. Syntax errors show up in the parse result through Ok and error, so callers
 * check the result once and then read fields freely.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/json/JsonParse.h"

using namespace Engine;

namespace {

JsonValue Parse(std::string_view text) {
  JsonParseResult result = ParseJson(text);
  // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_TRUE(result.Ok()) << text << ": " << result.error;
  return result.value;
}

}  // namespace

TEST(JsonReaderTest, IntegersAreTruncatedTowardZeroAndSaturate) {
  const JsonValue record = Parse(R"({
    "whole": 350, "up": 2.7, "down": -2.7, "justUnder": 2147483647.9, "huge": 1e20, "hugeNegative": -1e20,
    "bigInteger": 99999999999999999999, "text": "5", "flag": true, "nothing": null, "list": [1], "object": {"a": 1}
  })");
  struct Case {
    const char* key;
    int32_t expected;
  };
  // Fractions are cut off, so 2.7 gives 2 and -2.7 gives -2. Values beyond the int32 range stop at
  // its nearest end, even bigInteger, which does not fit in 64 bits. Other kinds give 0, including
  // the text "5", which is not converted.
  const Case cases[] = {
      {"whole", 350},
      {"up", 2},
      {"down", -2},
      {"justUnder", std::numeric_limits<int32_t>::max()},
      {"huge", std::numeric_limits<int32_t>::max()},
      {"hugeNegative", std::numeric_limits<int32_t>::min()},
      {"bigInteger", std::numeric_limits<int32_t>::max()},
      {"text", 0},
      {"flag", 0},
      {"nothing", 0},
      {"list", 0},
      {"object", 0},
      {"missing", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(record.Int(c.key), c.expected) << c.key;
}

TEST(JsonReaderTest, FloatsAndFlagsHaveSafeDefaults) {
  const JsonValue record = Parse(R"({"x": 4.5, "z": -2, "far": 1e300, "isOpen": true, "isDirty": false, "one": 1})");
  EXPECT_EQ(record.Float("x"), 4.5f);
  EXPECT_EQ(record.Float("z"), -2.0f);
  EXPECT_EQ(record.Float("y"), 0.0f);
  // 1e300 does not fit in a float and becomes the largest finite float instead of infinity.
  EXPECT_EQ(record.Float("far"), std::numeric_limits<float>::max());
  EXPECT_EQ(record.Float("isOpen"), 0.0f);
  EXPECT_TRUE(record.Bool("isOpen"));
  EXPECT_FALSE(record.Bool("isDirty"));
  EXPECT_FALSE(record.Bool("missing"));
  EXPECT_FALSE(record.Bool("one"));  // Only a boolean is a flag.
  // A number is not turned into text.
  EXPECT_EQ(record.String("x"), "");
}

TEST(JsonReaderTest, ArraysOfObjectsKeepTheirOrderAndOutliveTheParse) {
  // Declared outside the block so that the values are read after the parse result they came from
  // has been destroyed.
  std::vector<JsonValue> counters;
  {
    JsonParseResult parsed = ParseJsonObject(
        R"({"datas":[{"money":30,"moneyObjCount":3,"counterType":0,"isOpen":true},{"money":5,"counterType":1},7]})");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    counters = parsed.value.Array("datas");
  }
  ASSERT_EQ(counters.size(), 3u);
  EXPECT_EQ(counters[0].Int("money"), 30);
  EXPECT_EQ(counters[0].Int("moneyObjCount"), 3);
  EXPECT_TRUE(counters[0].Bool("isOpen"));
  EXPECT_EQ(counters[1].Int("counterType"), 1);
  EXPECT_EQ(counters[1].Int("moneyObjCount"), 0);
  EXPECT_FALSE(counters[1].Bool("isOpen"));
  EXPECT_EQ(counters[2].Int("money"), 0);  // Not an object: every field reads its default.

  const JsonValue empty = Parse(R"({"datas":[],"notArray":{"a":1}})");
  EXPECT_TRUE(empty.Array("datas").empty());
  EXPECT_TRUE(empty.Array("notArray").empty());
  EXPECT_TRUE(empty.Array("missing").empty());
}

TEST(JsonReaderTest, KeysKeepTheDocumentOrder) {
  // The keys are deliberately out of alphabetical order at both levels, so a container that sorts
  // them would fail here.
  const JsonValue record = Parse(R"({"z":1,"a":2,"m":{"y":1,"b":2}})");
  EXPECT_EQ(record.Keys(), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(record.Get("m").Keys(), (std::vector<std::string>{"y", "b"}));
}

TEST(JsonReaderTest, TextThatIsNotJsonIsReportedWithoutThrowing) {
  // Covers empty input, plain words, text that breaks off, single quotes, trailing text, NaN, a
  // trailing comma and bytes that are not valid UTF-8.
  const char* broken[] = {"",
                          "not json",
                          R"({"money":)",
                          R"({'money':1})",
                          R"({"money":1} trailing)",
                          R"({"money":NaN})",
                          R"({"money":1,})",
                          "\xff\xfe"};
  for (const char* text : broken) {
    const JsonParseResult result = ParseJson(text);
    EXPECT_FALSE(result.Ok()) << text;
    EXPECT_FALSE(result.error.empty()) << text;
    // A failed parse leaves a missing value, so a caller that reads on regardless gets defaults.
    EXPECT_TRUE(result.value.IsMissing());
    EXPECT_EQ(result.value.Int("money"), 0);
  }
  // An array is valid JSON but not an object: ParseJsonObject refuses it and names the kind it
  // found, while ParseJson accepts the same text.
  const JsonParseResult notObject = ParseJsonObject("[1,2]");
  EXPECT_FALSE(notObject.Ok());
  EXPECT_NE(notObject.error.find("an array"), std::string::npos) << notObject.error;
  EXPECT_TRUE(ParseJson("[1,2]").Ok());
}
