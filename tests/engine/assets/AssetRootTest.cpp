/*
 * Checks how ResolveAssetRoot chooses the asset folder from the candidates in AssetRootSources. A
 * folder given by the override or the variable must exist, while the other candidates are passed
 * over when they do not. The last test looks at what FromProcess fills in for the running program.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetRoot.h"
#include "tests/support/AssetFolder.h"

using namespace Engine;
using Engine::Testing::AssetFolder;

TEST(AssetRootTest, TakesTheFirstCandidateInOrder) {
  AssetFolder folder;
  const std::filesystem::path base = folder.Outside();
  // "gone" and "typo", used in this file as missing folders, are never created.
  for (const char* name : {"flag", "variable", "bin/assets", "source", "installed"})
    std::filesystem::create_directories(base / name);
  struct Case {
    const char* name;
    AssetRootSources sources;
    std::filesystem::path expected;
  };
  // The sources are listed as override, variable, executable directory, source tree, installed
  // tree, but the installed tree is tried before the source tree. The rows about it use base /
  // "source" as executable directory, which has no "assets" inside, so that candidate drops out.
  const Case cases[] = {
      {"override", {base / "flag", (base / "variable").string(), base / "bin", base / "source"}, base / "flag"},
      {"variable", {std::nullopt, (base / "variable").string(), base / "bin", base / "source"}, base / "variable"},
      {"beside the executable", {std::nullopt, std::nullopt, base / "bin", base / "source"}, base / "bin" / "assets"},
      {"installed before the source tree",
       {std::nullopt, std::nullopt, base / "source", base / "source", base / "installed"},
       base / "installed"},
      {"source tree when nothing is beside the executable or installed",
       {std::nullopt, std::nullopt, base / "source", base / "source", base / "gone"},
       base / "source"},
      {"empty override and variable count as unset",
       {std::filesystem::path(), std::string(), base / "bin", std::nullopt},
       base / "bin" / "assets"},
  };
  for (const Case& c : cases) {
    const AssetRootResult result = ResolveAssetRoot(c.sources);
    ASSERT_TRUE(result.Ok()) << c.name << ": " << result.error;
    EXPECT_EQ(result.root, c.expected) << c.name;
  }
}

TEST(AssetRootTest, AGivenFolderThatDoesNotExistIsAnErrorNotSkipped) {
  AssetFolder folder;
  const std::filesystem::path base = folder.Outside();
  // A source tree is supplied as well, so quietly moving on to the next candidate would show up as
  // a different result.
  const AssetRootResult flag = ResolveAssetRoot({base / "typo", std::nullopt, std::nullopt, folder.Root()});
  EXPECT_FALSE(flag.Ok());
  EXPECT_EQ(flag.error, "asset folder '" + (base / "typo").string() + "' given by --assets-dir does not exist");
  EXPECT_TRUE(flag.root.empty());

  const AssetRootResult variable =
      ResolveAssetRoot({std::nullopt, (base / "typo").string(), std::nullopt, folder.Root()});
  EXPECT_FALSE(variable.Ok());
  EXPECT_NE(variable.error.find("TAVRIN_ASSETS_DIR"), std::string::npos) << variable.error;

  // Nobody asked for these two folders by name, so each is skipped; the error comes only once no
  // candidate is left, and it mentions where the search went.
  const AssetRootResult none = ResolveAssetRoot({std::nullopt, std::nullopt, base / "bin", base / "gone"});
  EXPECT_FALSE(none.Ok());
  EXPECT_NE(none.error.find("gone"), std::string::npos) << none.error;
}

TEST(AssetRootTest, TheBuildKnowsTheSourceTree) {
  const AssetRootSources sources = AssetRootSources::FromProcess();
  ASSERT_TRUE(sources.sourceTree.has_value());
  EXPECT_EQ(sources.sourceTree->filename(), "assets");
  ASSERT_TRUE(sources.executableDirectory.has_value());
  // Finding the test program itself proves that this is the executable's directory and not the
  // working directory. Renaming the test binary breaks this check.
  EXPECT_TRUE(std::filesystem::exists(*sources.executableDirectory / "test_engine_assets"));
  // An installed program in PREFIX/bin reads PREFIX/share/tavrin/assets.
  ASSERT_TRUE(sources.installedTree.has_value());
  // lexically_normal folds ".." in the text alone, turning PREFIX/bin/../share into PREFIX/share,
  // so the installed folder need not exist.
  EXPECT_EQ(*sources.installedTree,
            (*sources.executableDirectory / ".." / "share" / "tavrin" / "assets").lexically_normal());
}
