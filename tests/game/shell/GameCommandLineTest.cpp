// The game's own flags, taken out of a command line before the window's flags are read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/shell/RunSetup.h"

using namespace Tavrin;

namespace {

// Views compare by text, where raw character pointers would compare by address. They own nothing,
// so the text behind the line must outlive the result.
std::vector<std::string_view> Remaining(const GameCommandLine& line) {
  return {line.remaining.begin(), line.remaining.end()};
}

TEST(GameCommandLineTest, TakesTheGameFlagsAndLeavesTheRestInOrder) {
  struct Case {
    std::vector<const char*> arguments;
    std::string dataDirectory;   ///< Empty: none given.
    std::string assetDirectory;  ///< Empty: none given.
    bool resetProgress;
    bool developerMode;
    std::vector<std::string_view> remaining;
  };
  // A flag with a folder takes two words out, wherever it stands: "--screenshot a.png --data-dir d
  // --bogus" leaves "--screenshot a.png --bogus". Flags unknown here are passed on without an
  // error, and of two folders for the same flag the last one wins.
  const Case cases[] = {
      {{}, "", "", false, false, {}},
      {{"--dev"}, "", "", false, true, {}},
      {{"--reset-progress", "--data-dir", "/tmp/p"}, "/tmp/p", "", true, false, {}},
      {{"--assets-dir", "assets", "--frames", "5"}, "", "assets", false, false, {"--frames", "5"}},
      {{"--screenshot", "a.png", "--data-dir", "d", "--bogus"}, "d", "", false, false, {"--screenshot", "a.png", "--bogus"}},
      {{"--window", "720x1280", "--dev", "--fullscreen"}, "", "", false, true, {"--window", "720x1280", "--fullscreen"}},
      {{"--data-dir", "a", "--data-dir", "b"}, "b", "", false, false, {}},
      {{"--data-dir", "my saves"}, "my saves", "", false, false, {}},
  };
  for (const Case& c : cases) {
    const GameCommandLine line = ParseGameCommandLine(c.arguments);
    ASSERT_TRUE(line.error.empty()) << line.error;
    // An absent folder and an empty one look the same after value_or; the table can afford that
    // because an empty folder is refused with an error.
    EXPECT_EQ(line.options.dataDirectory.value_or("").string(), c.dataDirectory);
    EXPECT_EQ(line.options.assetDirectory.value_or("").string(), c.assetDirectory);
    EXPECT_EQ(line.options.resetProgress, c.resetProgress);
    EXPECT_EQ(line.options.developerMode, c.developerMode);
    EXPECT_EQ(Remaining(line), c.remaining);
  }
}

TEST(GameCommandLineTest, RefusesAFlagWithoutItsFolder) {
  struct Case {
    std::vector<const char*> arguments;
    std::string message;
  };
  // A following word that looks like a flag is not accepted as a folder. Otherwise "--data-dir
  // --dev" would use "--dev" as the folder and silently lose the switch.
  const Case cases[] = {
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--dev", "--assets-dir"}, "--assets-dir needs a folder"},
      {{"--data-dir", ""}, "--data-dir needs a folder, not ''"},
      {{"--data-dir", "--dev"}, "--data-dir needs a folder, not '--dev'"},
      {{"--assets-dir", "--frames", "3"}, "--assets-dir needs a folder, not '--frames'"},
  };
  for (const Case& c : cases) {
    const GameCommandLine line = ParseGameCommandLine(c.arguments);
    EXPECT_EQ(line.error, c.message);
    EXPECT_FALSE(line.options.dataDirectory || line.options.assetDirectory) << c.message << ": no folder taken";
  }
}

TEST(GameCommandLineTest, HelpNamesEveryGameFlag) {
  const std::string help = GameHelpText();
  // Searching backwards from position 0 can match only at the very start, so this demands that the
  // text opens with the heading.
  EXPECT_EQ(help.rfind("Game:\n", 0), 0u) << help;
  for (const char* flag : {"--data-dir DIR", "--reset-progress", "--dev", "--assets-dir DIR"}) {
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  }
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
