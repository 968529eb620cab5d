#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"

using namespace Engine::Platform;

namespace {

CommandLine Parse(std::vector<const char*> arguments) {
  RunOptions defaults;
  defaults.assetDirectory = "assets";
  return ParseCommandLine(arguments, defaults);
}

TEST(CommandLineTest, ReadsTheOptions) {
  const CommandLine plain = Parse({});
  ASSERT_TRUE(plain.Ok());
  EXPECT_EQ(plain.options.frames, 0);
  EXPECT_EQ(plain.options.window.width, 540);
  EXPECT_EQ(plain.options.assetDirectory, "assets");

  const CommandLine shot = Parse({"--screenshot", "/tmp/x.png"});
  ASSERT_TRUE(shot.Ok());
  EXPECT_EQ(shot.options.screenshotPath, "/tmp/x.png");
  EXPECT_EQ(shot.options.frames, DefaultScreenshotFrames);

  const CommandLine full = Parse({"--frames", "5", "--size", "720x1280", "--screenshot", "a.png"});
  ASSERT_TRUE(full.Ok()) << full.error;
  EXPECT_EQ(full.options.frames, 5);
  EXPECT_EQ(full.options.window.width, 720);
  EXPECT_EQ(full.options.window.height, 1280);

  EXPECT_TRUE(Parse({"--help"}).showHelp);
  EXPECT_NE(HelpText("tavrin").find("--screenshot FILE"), std::string::npos);
  EXPECT_NE(HelpText("tavrin").find("--frames N"), std::string::npos);
}

TEST(CommandLineTest, NamesWhatIsWrong) {
  struct Case {
    std::vector<const char*> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", "--frames"}, "needs a file name"},
      {{"--frames", "0"}, "not '0'"},
      {{"--frames", "-3"}, "not '-3'"},
      {{"--frames", "12abc"}, "not '12abc'"},
      {{"--frames", "99999999999"}, "not '99999999999'"},
      {{"--size", "720"}, "not '720'"},
      {{"--size", "0x100"}, "not '0x100'"},
      {{"--size", "100x"}, "not '100x'"},
  };
  for (const Case& c : cases) {
    const CommandLine result = Parse(c.arguments);
    EXPECT_FALSE(result.Ok()) << c.message;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
  }
}

}  // namespace
