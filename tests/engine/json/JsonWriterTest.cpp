/*
 * Checks the exact text JsonWriter produces and that the reader gets the same values back. Fields
 * are chained onto a writer and appear in call order, and Text returns the finished object. Floats
 * get the closest attention: they are written as short decimals without an exponent, yet must come
 * back bit for bit after being parsed as a double and narrowed, with negative zero written as
 * plain 0.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonWriter.h"

using namespace Engine;

namespace {

struct Storage {
  int32_t index;
  int32_t productionCount;
};

// Turns one element into a writer. The tests pass this function to Array, which uses it for the
// elements of the vector.
JsonWriter StorageJson(const Storage& storage) {
  JsonWriter json;
  json.Int("index", storage.index).Int("productionCount", storage.productionCount);
  return json;
}

// The float a reader gets back from the stored text: parsed as a double, then narrowed.
float ReadBack(float value) {
  const std::string text = JsonWriter().Float("v", value).Text();
  const JsonParseResult parsed = ParseJson(text);
  EXPECT_TRUE(parsed.Ok()) << text << ": " << parsed.error;
  return parsed.value.Float("v");
}

}  // namespace

TEST(JsonWriterTest, RecordsComeOutInTheStoredTextForm) {
  // The stored form has no spaces, and whole floats lose their decimal point: 0.0f becomes 0 and
  // -2.0f becomes -2.
  EXPECT_EQ(JsonWriter()
                .Int("moveSpeedLevel", 2)
                .Int("stackLevel", 1)
                .Int("money", 350)
                .Float("x", 4.5f)
                .Float("y", 0.0f)
                .Float("z", -2.0f)
                .Text(),
            R"({"moveSpeedLevel":2,"stackLevel":1,"money":350,"x":4.5,"y":0,"z":-2})");
  // An empty vector still writes its key with an empty array, so the field is present.
  EXPECT_EQ(JsonWriter().Array("datas", std::vector<Storage>{}, StorageJson).Text(), R"({"datas":[]})");
  EXPECT_EQ(JsonWriter().Int("openedTableCount", -1).Text(), R"({"openedTableCount":-1})");
  EXPECT_EQ(JsonWriter().Array("datas", std::vector<Storage>{{0, 6}, {1, 0}}, StorageJson).Text(),
            R"({"datas":[{"index":0,"productionCount":6},{"index":1,"productionCount":0}]})");
  EXPECT_EQ(JsonWriter().Bool("isCasherOpen", false).Int("count", 0).Bool("isOpen", true).Text(),
            R"({"isCasherOpen":false,"count":0,"isOpen":true})");
  EXPECT_EQ(JsonWriter().Text(), "{}");
}

TEST(JsonWriterTest, ObjectsAndArraysNest) {
  // Rows that are already writers go to Array without a conversion function.
  const std::vector<JsonWriter> rows = {JsonWriter().Int("a", 1),
                                        JsonWriter().Object("inner", JsonWriter().Bool("b", true))};
  EXPECT_EQ(JsonWriter().Object("o", JsonWriter().Int("n", 3)).Array("rows", rows).Text(),
            R"({"o":{"n":3},"rows":[{"a":1},{"inner":{"b":true}}]})");
}

TEST(JsonWriterTest, NumbersHaveTheirShortestText) {
  struct Case {
    float value;
    const char* text;
  };
  // The text is the shortest that reads back, so 0.1f is "0.1" and not its long binary expansion.
  // Large values are spelled out in full: the float nearest to 1e20 is 100000002004087734272.
  const Case cases[] = {
      {4.5f, "4.5"},
      {0.1f, "0.1"},
      {-0.5f, "-0.5"},
      {1e-7f, "0.0000001"},
      {123456.7f, "123456.7"},
      {2.0f, "2"},
      {-2.0f, "-2"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {16777216.0f, "16777216"},
      {3e9f, "3000000000"},
      {1e20f, "100000002004087734272"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatJsonFloat(c.value), c.text);
    EXPECT_EQ(ReadBack(c.value), c.value) << c.text;
  }
  EXPECT_EQ(JsonWriter()
                .Int("max", std::numeric_limits<int32_t>::max())
                .Int("min", std::numeric_limits<int32_t>::min())
                .Text(),
            R"({"max":2147483647,"min":-2147483648})");
}

TEST(JsonWriterTest, EveryKindOfFloatReadsBackExactly) {
  // Starts with the extremes: the largest and smallest normal values and the tiniest subnormal of
  // each sign.
  std::vector<float> values = {
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(),
      -std::numeric_limits<float>::denorm_min(),
      // Its shortest text rounds twice on the way through a double and lands on its neighbour.
      std::bit_cast<float>(0x15AE43FDu),
      std::bit_cast<float>(0x95AE43FDu),
  };
  // A fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(20240607);
  for (int i = 0; i < 200000; ++i) {
    // Random bits rather than random numbers spread the samples over all exponents, including
    // subnormals. Patterns that mean infinity or NaN are dropped, since they have no JSON form.
    const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const float value : values) {
    const std::string text = FormatJsonFloat(value);
    ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    // Compares bits, because == would accept a zero of the wrong sign. Negative zero is expected
    // to come back as positive zero, as the writer drops its sign.
    ASSERT_EQ(std::bit_cast<uint32_t>(ReadBack(value)), std::bit_cast<uint32_t>(value == 0.0f ? 0.0f : value)) << text;
  }
}

TEST(JsonWriterTest, NonFiniteFloatsAreWrittenAsZeroAndReported) {
  std::vector<std::string> errors;
  // The sink holds a reference to the local errors vector, so it must be removed before this test
  // returns.
  Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  const std::string text = JsonWriter()
                               .Float("x", std::numeric_limits<float>::quiet_NaN())
                               .Float("y", std::numeric_limits<float>::infinity())
                               .Text();
  // Comes before the checks because a failing ASSERT leaves the function at once and would skip
  // the reset.
  Log::SetSink({});
  EXPECT_EQ(text, R"({"x":0,"y":0})");
  // One error for each bad value, and the message names the field so it can be found.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'x'"), std::string::npos) << errors[0];
}

TEST(JsonWriterTest, TextsAreEscapedAndReadBackUnchanged) {
  EXPECT_EQ(JsonWriter().String("name", "Dulcett").Text(), R"({"name":"Dulcett"})");
  EXPECT_EQ(JsonWriter().String("say", "a \"b\"").Text(), R"({"say":"a \"b\""})");
  // The nul is added as a single character because a string built from a literal would end at it.
  // The last two bytes are one accented letter in UTF-8.
  const std::string awkward = std::string("quote\" backslash\\ newline\n tab\t bell\x07 nul") + '\0' + " caf\xC3\xA9";
  // Used as the key as well as the value, so escaping is tested on both sides of the colon.
  const std::string text = JsonWriter().String(awkward, awkward).Text();
  const JsonParseResult parsed = ParseJson(text);
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_EQ(parsed.value.String(awkward), awkward);
}
