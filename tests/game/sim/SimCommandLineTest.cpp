// The simulator's command line and the upgrade policies.
#include <gtest/gtest.h>

#include <vector>

#include "game/sim/SimCommandLine.h"
#include "game/sim/UpgradePolicy.h"

using namespace Tavrin::Sim;

namespace {

// The list starts with the first option, without a program name in front; an empty list gives the
// defaults.
SimCommandLine Parse(std::vector<const char*> arguments) { return ParseSimCommandLine(arguments); }

// Stage, policy and chart are given values other than their defaults, so an option that is read
// but not stored makes the test fail.
TEST(SimCommandLineTest, ReadsEveryOption) {
  const SimCommandLine line = Parse({"--stage", "2", "--minutes", "12.5", "--seed", "42", "--policy", "every", "--out",
                                     "runs", "--assets-dir", "content", "--no-chart", "--quiet"});
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.stage, 2);
  EXPECT_FLOAT_EQ(line.minutes, 12.5f);
  EXPECT_EQ(line.seed, 42u);
  EXPECT_EQ(line.policy, UpgradePolicy::Every);
  EXPECT_EQ(line.out, "runs");
  EXPECT_EQ(line.assetDirectory, std::filesystem::path("content"));
  EXPECT_FALSE(line.chart);
  EXPECT_TRUE(line.quiet);

  const SimCommandLine defaults = Parse({});
  EXPECT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.stage, 1);
  EXPECT_EQ(defaults.policy, UpgradePolicy::Sensible);
  EXPECT_TRUE(defaults.chart);
  EXPECT_EQ(Parse({"--table", "build/balance"}).table, std::filesystem::path("build/balance"));
}

TEST(SimCommandLineTest, RefusesWhatItDoesNotUnderstand) {
  struct Case {
    std::vector<const char*> arguments;
    const char* error;
  };
  // Messages quote the argument as typed. "inf" can be read as a float and still has to be
  // refused, as a run needs an end. An option is not accepted as the value of another, so "--out
  // --quiet" reports a missing value and does not write to a folder called --quiet.
  const Case cases[] = {
      {{"--stage", "0"}, "--stage takes a stage number from 1, not '0'"},
      {{"--stage", "two"}, "--stage takes a stage number from 1, not 'two'"},
      {{"--minutes", "-5"}, "--minutes takes a number of minutes above 0, not '-5'"},
      {{"--minutes", "inf"}, "--minutes takes a number of minutes above 0, not 'inf'"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0, not '-1'"},
      {{"--policy", "greedy"}, "--policy takes none, sensible or every, not 'greedy'"},
      {{"--out"}, "--out needs a value"},
      {{"--out", "--quiet"}, "--out needs a value"},
      {{"--fast"}, "unknown option '--fast'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Parse(c.arguments).error, c.error);
  }
}

TEST(UpgradePolicyTest, WhoBuysWhat) {
  struct Case {
    UpgradePolicy policy;
    int32_t price;
    int32_t money;
    int32_t nextPlaceLeft;
    bool buys;
  };
  // Sensible buys when it has the money and the price is below half of what the next place still
  // needs: 60 against 200 / 2 = 100 passes, 60 against 100 / 2 = 50 does not. Every looks at the
  // money alone, and the exact price is enough: 60 of 60 buys, 61 of 60 does not.
  const Case cases[] = {
      {UpgradePolicy::None, 10, 1000, 1000, false},
      {UpgradePolicy::Sensible, 60, 100, 200, true},   // Well under what the next place needs.
      {UpgradePolicy::Sensible, 60, 100, 100, false},  // More than half of it.
      {UpgradePolicy::Sensible, 60, 50, 1000, false},  // Not affordable.
      {UpgradePolicy::Sensible, 60, 100, 0, false},    // Every place bought: nothing to speed up.
      {UpgradePolicy::Every, 60, 60, 0, true},
      {UpgradePolicy::Every, 61, 60, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << ToString(c.policy) << " price " << c.price << " money " << c.money);
    EXPECT_EQ(WantsUpgrade(c.policy, c.price, c.money, c.nextPlaceLeft), c.buys);
  }
  // The names have to survive the way to text and back, since ToString and the parser must agree
  // on them.
  for (const UpgradePolicy policy : {UpgradePolicy::None, UpgradePolicy::Sensible, UpgradePolicy::Every}) {
    EXPECT_EQ(ParseUpgradePolicy(ToString(policy)), policy);
  }
  // Names are matched by case; an unknown one gives no value instead of a default.
  EXPECT_EQ(ParseUpgradePolicy("Sensible"), std::nullopt);
}

}  // namespace
