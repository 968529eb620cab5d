/*
 * Feeds argument lists to ParseCommandLine and compares the outcome with tables of expected
 * results. Good lines must yield options with the untouched defaults kept, and bad lines must
 * yield an error that quotes the offending text. Both tables go through Parse, which supplies the
 * same defaults for each row, so rows don't depend on one another. The last test checks how
 * HelpText places a program's own section relative to the built-in window flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"

using namespace Engine::Platform;

namespace {

// Sets an asset directory that no argument in these tests names, so finding "assets" in the result
// shows that the parser started from the given defaults rather than from fresh options.
CommandLine Parse(std::vector<const char*> arguments) {
  RunOptions defaults;
  defaults.assetDirectory = "assets";
  return ParseCommandLine(arguments, defaults);
}

TEST(CommandLineTest, ReadsGoodLines) {
  struct Case {
    std::vector<const char*> arguments;
    int32_t frames;
    int32_t width;
    int32_t height;
    bool fullscreen;
    std::string screenshot;
  };
  // A screenshot without --frames gets DefaultScreenshotFrames, while an explicit count wins
  // whether it comes before or after --screenshot. Without either option the count stays 0. A
  // repeated option takes its last value: 300x200 followed by 640x480 ends as 640x480. The rows
  // also touch the limits that are still accepted, 1000000 frames and a window of 1x16384.
  const Case cases[] = {
      {{}, 0, 540, 960, false, ""},
      {{"--screenshot", "/tmp/x.png"}, DefaultScreenshotFrames, 540, 960, false, "/tmp/x.png"},
      {{"--frames", "5", "--window", "720x1280", "--screenshot", "a.png"}, 5, 720, 1280, false, "a.png"},
      {{"--screenshot", "a.png", "--frames", "1000000"}, 1000000, 540, 960, false, "a.png"},
      {{"--frames", "12"}, 12, 540, 960, false, ""},
      {{"--fullscreen", "--window", "1x16384"}, 0, 1, 16384, true, ""},
      {{"--window", "300x200", "--window", "640x480"}, 0, 640, 480, false, ""},
  };
  for (const Case& c : cases) {
    const CommandLine result = Parse(c.arguments);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.options.frames, c.frames);
    EXPECT_EQ(result.options.window.width, c.width);
    EXPECT_EQ(result.options.window.height, c.height);
    EXPECT_EQ(result.options.window.fullscreen, c.fullscreen);
    EXPECT_EQ(result.options.screenshotPath, c.screenshot);
    EXPECT_EQ(result.options.assetDirectory, "assets") << "the defaults are kept";
    EXPECT_FALSE(result.showHelp || result.showVersion);
  }
  EXPECT_TRUE(Parse({"--help"}).showHelp);
  EXPECT_TRUE(Parse({"-h"}).showHelp);
  EXPECT_TRUE(Parse({"--version"}).showVersion);
  EXPECT_FALSE(Parse({"--version"}).showHelp);
}

TEST(CommandLineTest, NamesWhatIsWrong) {
  struct Case {
    std::vector<const char*> arguments;
    std::string message;
  };
  // Messages are matched as substrings, so one row per rule spells out the full wording and the
  // later rows give just the quoted value. The values sit just past the limits (0 and 1000001
  // frames, a height of 16385) or carry stray characters, as in 12abc, where a number read only up
  // to its first bad character would pass as 12.
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--frames", "3", "-x"}, "unknown option '-x'"},
      {{"--size", "720x1280"}, "unknown option '--size'"},
      {{"--window=720x1280"}, "unknown option '--window=720x1280'"},
      {{"stage.png"}, "unexpected argument 'stage.png'"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", ""}, "--screenshot needs a file name, not ''"},
      {{"--screenshot", "--frames"}, "--screenshot needs a file name, not '--frames'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames takes a whole number from 1 to 1000000, not '0'"},
      {{"--frames", "-3"}, "not '-3'"},
      {{"--frames", "12abc"}, "not '12abc'"},
      {{"--frames", "1000001"}, "not '1000001'"},
      {{"--frames", "99999999999"}, "not '99999999999'"},
      {{"--window"}, "--window needs a value"},
      {{"--window", "720"}, "--window takes WIDTHxHEIGHT in points, each 1 to 16384, not '720'"},
      {{"--window", "0x100"}, "not '0x100'"},
      {{"--window", "100x"}, "not '100x'"},
      {{"--window", "x100"}, "not 'x100'"},
      {{"--window", "100x16385"}, "not '100x16385'"},
      {{"--window", "100X200"}, "not '100X200'"},
      {{"--window", "100x200x3"}, "not '100x200x3'"},
      {{"--window", " 100x200"}, "not ' 100x200'"},
  };
  for (const Case& c : cases) {
    const CommandLine result = Parse(c.arguments);
    EXPECT_FALSE(result.Ok()) << c.message;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
  }
}

TEST(CommandLineTest, HelpListsTheProgramsFlagsBeforeTheWindows) {
  const std::string plain = HelpText("demo");
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(plain.rfind("Usage: demo [options]\n\nWindow:\n", 0), 0u) << plain;
  for (const char* flag : {"--window WxH", "--fullscreen", "--screenshot FILE", "--frames N", "--version", "--help"}) {
    EXPECT_NE(plain.find(flag), std::string::npos) << flag;
  }

  const std::string game = HelpText("tavrin", "Game:\n  --dev   developer mode\n");
  const size_t own = game.find("  --dev   developer mode\n");
  ASSERT_NE(own, std::string::npos) << game;
  EXPECT_LT(own, game.find("Window:")) << game;
  EXPECT_NE(game.find("developer mode\n\nWindow:\n"), std::string::npos) << "a blank line between the sections";
}

}  // namespace
