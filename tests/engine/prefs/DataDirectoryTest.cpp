/*
 * Checks how ResolveDataDirectory picks a folder from an ordered set of sources, creates it, and
 * reports an error when it can't. Each test works under its own TempFolder, so the created folders
 * stay apart from real user data.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/DataDirectory.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

using namespace Engine;
using Engine::Testing::TempFolder;

TEST(DataDirectoryTest, ChoosesTheFirstSourceThatIsSetAndCreatesIt) {
  TempFolder base;
  const std::string root = base.Path().string();
  struct Case {
    const char* name;
    DataDirectorySources sources;
    std::filesystem::path expected;
  };
  // The sources run from strongest to weakest: flag, variable, XDG, home. The first two are used
  // exactly as given, while XDG gets /tavrin added and home gets /.local/share/tavrin.
  const Case cases[] = {
      {"override wins", {root + "/flag", root + "/variable", root + "/xdg", root + "/home"}, base.Path() / "flag"},
      {"variable next", {std::nullopt, root + "/variable", root + "/xdg", root + "/home"}, base.Path() / "variable"},
      {"XDG data home", {std::nullopt, std::nullopt, root + "/xdg", root + "/home"}, base.Path() / "xdg" / "tavrin"},
      {"relative XDG is ignored",
       {std::nullopt, std::nullopt, "relative/xdg", root + "/home"},
       base.Path() / "home" / ".local" / "share" / "tavrin"},
      {"empty values count as unset",
       {std::filesystem::path(), std::string(), std::string(), root + "/home"},
       base.Path() / "home" / ".local" / "share" / "tavrin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DataDirectoryResult result = ResolveDataDirectory(c.sources);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.directory, c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

TEST(DataDirectoryTest, ReportsWhenNoFolderCanBeHad) {
  TempFolder base;
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // checks. A regular file can't contain a folder, which makes the path used below impossible to
  // create.
  std::ofstream(base.Path() / "a file") << "in the way";
  const DataDirectoryResult nothingSet = ResolveDataDirectory({});
  EXPECT_FALSE(nothingSet.Ok());
  EXPECT_TRUE(nothingSet.directory.empty());

  const DataDirectoryResult blocked = ResolveDataDirectory({base.Path() / "a file" / "data"});
  EXPECT_FALSE(blocked.Ok());
  EXPECT_NE(blocked.error.find("a file"), std::string::npos) << blocked.error;
}
