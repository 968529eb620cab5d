/*
 * Exercises loading JSON assets and plain files through AssetLibrary. Each test fills an
 * AssetFolder, builds a library on its root and compares the results, the error texts and the
 * cache with what was written. Several tests rewrite a file after it was loaded, so the order of
 * writes and loads is what tells a cached answer from a fresh read. Expected errors name a file as
 * "assets/..." and not by its real place on disk.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/AssetPath.h"
#include "tests/support/AssetFolder.h"

using namespace Engine;
using Engine::Testing::AssetFolder;

namespace {

// Keeps the order of the list, so comparing the result checks order as well as content. Failed
// files sit in list.errors and do not show up here.
std::vector<std::string> Names(const JsonAssetList& list) {
  std::vector<std::string> names;
  for (const JsonAsset& asset : list.assets) names.push_back(asset.name);
  return names;
}

}  // namespace

TEST(AssetLibraryTest, LoadsOneAssetByPathWithoutExtension) {
  AssetFolder folder;
  folder.Write("Data/ConfigDataObject.json", R"({"playerDefaultMoney": 100, "bundleCount": 5})");
  AssetLibrary assets(folder.Root());

  const JsonAssetResult config = assets.Load("Data/ConfigDataObject");
  ASSERT_TRUE(config.Ok()) << config.error;
  EXPECT_EQ(config.asset->value.Int("playerDefaultMoney"), 100);
  EXPECT_EQ(config.asset->name, "ConfigDataObject");
  EXPECT_EQ(config.asset->path, "Data/ConfigDataObject");
  EXPECT_EQ(config.asset->label, "assets/Data/ConfigDataObject.json");
  EXPECT_TRUE(assets.Load("./Data//ConfigDataObject").Ok());  // The same asset, written loosely.
  // Both spellings must end in one cache entry; a cache keyed on the text as given would count 2.
  EXPECT_EQ(assets.CachedCount(), 1u);
}

TEST(AssetLibraryTest, FailedLoadsNameTheFile) {
  AssetFolder folder;
  // The text stops after the comma, so the object is never closed and parsing fails.
  folder.Write("Data/Broken.json", R"({"price": 12,)");
  // Well-formed JSON, but an asset must have an object at the top.
  folder.Write("Data/List.json", "[1, 2]");
  AssetLibrary assets(folder.Root());
  struct Case {
    const char* path;
    const char* expectedStart;
  };
  // "Data" exists as a folder, since files were written into it. The extension is added to the
  // path first, so the load looks for Data.json and reports that as not found.
  const Case cases[] = {
      {"Data/Missing", "assets/Data/Missing.json: not found"},
      {"Data/Broken", "assets/Data/Broken.json: not valid JSON: "},
      {"Data/List", "assets/Data/List.json: not valid JSON: expected an object at the top, found an array"},
      {"Data", "assets/Data.json: not found"},
  };
  for (const Case& c : cases) {
    const JsonAssetResult result = assets.Load(c.path);
    EXPECT_FALSE(result.Ok()) << c.path;
    // Searching from position 0 can only match at the start, which makes this a prefix test. The
    // parser's own wording after "not valid JSON: " stays open.
    EXPECT_EQ(result.error.rfind(c.expectedStart, 0), 0u) << result.error;
  }
  EXPECT_EQ(assets.CachedCount(), 0u);

  folder.Write("Data/Missing.json", "{}");  // A failure is not remembered: the next load looks again.
  EXPECT_TRUE(assets.Load("Data/Missing").Ok());
}

TEST(AssetLibraryTest, LoadsEveryAssetUnderAPathInFileNameOrder) {
  AssetFolder folder;
  for (const char* name : {"b", "a", "C", "10", "9", "a2"}) {
    // Each file holds its own name, for example {"name":"b"}, so a value can be matched with the
    // file it came from.
    folder.Write(std::string("Data/ObjectData/") + name + ".json", std::string(R"({"name":")") + name + "\"}");
  }
  folder.Write("Data/ObjectData/Broken.json", "{");
  folder.Write("Data/ObjectData/notes.txt", "not an asset");
  // LoadAll does not go down into subfolders: "deep" is missing from the names expected below, and
  // neither it nor notes.txt adds an error.
  folder.Write("Data/ObjectData/Nested/deep.json", "{}");
  AssetLibrary assets(folder.Root());

  const JsonAssetList all = assets.LoadAll("Data/ObjectData");
  // Names are ordered by character code: '1' before '9' puts "10" ahead of "9", upper case 'C'
  // comes before 'a', and "a" precedes the longer "a2". Numeric or case-blind sorting would fail
  // here.
  EXPECT_EQ(Names(all), (std::vector<std::string>{"10", "9", "C", "a", "a2", "b"}));
  EXPECT_EQ(all.assets[3].value.String("name"), "a");
  EXPECT_EQ(all.assets[3].path, "Data/ObjectData/a");
  ASSERT_EQ(all.errors.size(), 1u);  // The broken one is reported; the others still load.
  EXPECT_EQ(all.errors[0].rfind("assets/Data/ObjectData/Broken.json: not valid JSON", 0), 0u) << all.errors[0];

  // A trailing slash names the same folder.
  EXPECT_EQ(Names(assets.LoadAll("Data/ObjectData/")), Names(all));
  EXPECT_TRUE(assets.Load("Data/ObjectData/a").Ok());

  const JsonAssetList missing = assets.LoadAll("Data/AIData");
  EXPECT_TRUE(missing.assets.empty());
  // A missing folder gives an error of its own, so it can be told from a folder that is merely
  // empty.
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0], "assets/Data/AIData: folder not found");
}

TEST(AssetLibraryTest, CachesParsedAssetsUntilReloaded) {
  AssetFolder folder;
  folder.Write("Data/ConfigDataObject.json", R"({"bundleCount": 5})");
  AssetLibrary assets(folder.Root());
  const JsonAssetResult first = assets.Load("Data/ConfigDataObject");
  ASSERT_TRUE(first.Ok());

  folder.Write("Data/ConfigDataObject.json", R"({"bundleCount": 8})");
  // The disk already says 8; the answer 5 can only come from the cache.
  EXPECT_EQ(assets.Load("Data/ConfigDataObject").asset->value.Int("bundleCount"), 5);
  // LoadAll shares that cache, so it also returns the old value for an asset that Load has parsed.
  EXPECT_EQ(assets.LoadAll("Data").assets.at(0).value.Int("bundleCount"), 5);

  // Reload reads the file even though the asset is cached, and puts the new copy where later loads
  // find it.
  const JsonAssetResult reloaded = assets.Reload("Data/ConfigDataObject");
  ASSERT_TRUE(reloaded.Ok());
  EXPECT_EQ(reloaded.asset->value.Int("bundleCount"), 8);
  EXPECT_EQ(assets.Load("Data/ConfigDataObject").asset->value.Int("bundleCount"), 8);
  EXPECT_EQ(first.asset->value.Int("bundleCount"), 5);  // Views handed out earlier stay valid.

  folder.Write("Data/ConfigDataObject.json", "{broken");
  EXPECT_FALSE(assets.Reload("Data/ConfigDataObject").Ok());
  EXPECT_EQ(assets.Load("Data/ConfigDataObject").asset->value.Int("bundleCount"), 8);  // The good copy stays.

  assets.ClearCache();
  // With the cache empty, Load has to read the broken text on disk and fails. This also shows that
  // the 8 above came from memory.
  EXPECT_FALSE(assets.Load("Data/ConfigDataObject").Ok());
}

TEST(AssetLibraryTest, PathsThatLeaveTheFolderAreRejected) {
  AssetFolder folder;
  // These files really exist outside the root, so a refusal cannot be confused with a file that is
  // simply absent.
  AssetFolder::WriteAt(folder.Outside() / "secret.json", R"({"password": "hunter2"})");
  AssetFolder::WriteAt(folder.Outside() / "secret.wav", "RIFF");
  folder.Write("Data/a.json", "{}");
  AssetLibrary assets(folder.Root());

  // Covers a direct climb, one that goes down one level and up two, a bare "..", the outside
  // file's own path, backslashes as separators, and an empty path.
  const std::string tampered[] = {
      "../secret", "Data/../../secret", "..", (folder.Outside() / "secret").string(), "Data\\..\\..\\secret", ""};
  for (const std::string& path : tampered) {
    const JsonAssetResult result = assets.Load(path);
    EXPECT_FALSE(result.Ok()) << path;
    // A refused path is worded differently from "not found", and this text tells the two apart.
    EXPECT_NE(result.error.find("asset path"), std::string::npos) << result.error;
  }
  EXPECT_FALSE(assets.ReadBytes("../secret.wav").Ok());
  EXPECT_FALSE(assets.ResolveFile((folder.Outside() / "secret.wav").string()).Ok());
  EXPECT_FALSE(assets.LoadAll("..").Ok());
  // An empty path names no file, so Load refuses it above, but for LoadAll it stands for the root.
  EXPECT_TRUE(assets.LoadAll("").Ok());  // The folder itself.

  const AssetPathResult dotted = NormaliseAssetPath("Data/./Sounds//Drop.wav");
  EXPECT_EQ(dotted.path, "Data/Sounds/Drop.wav");
  EXPECT_TRUE(NormaliseAssetPath("Data/..hidden/x").Ok());  // Only a whole ".." part climbs.
}

TEST(AssetLibraryTest, PlainFilesByPathWithExtension) {
  AssetFolder folder;
  // The length of 12 is needed because the data contains zero bytes; without it the string would
  // end after "RIFF".
  const std::string bytes = std::string("RIFF\0\0\0\0WAVE", 12);
  folder.Write("Sounds/Drop.wav", bytes);
  AssetLibrary assets(folder.Root());

  const AssetFileResult file = assets.ResolveFile("Sounds/Drop.wav");
  ASSERT_TRUE(file.Ok()) << file.error;
  EXPECT_EQ(file.file, folder.Root() / "Sounds" / "Drop.wav");
  const AssetBytesResult read = assets.ReadBytes("Sounds/Drop.wav");
  ASSERT_TRUE(read.Ok()) << read.error;
  // The sizes must match before memcmp runs, or it could read past the end of the shorter buffer.
  ASSERT_EQ(read.bytes.size(), bytes.size());
  EXPECT_EQ(std::memcmp(read.bytes.data(), bytes.data(), bytes.size()), 0);

  const AssetBytesResult missing = assets.ReadBytes("Sounds/Purchase.wav");
  EXPECT_EQ(missing.error, "assets/Sounds/Purchase.wav: not found");
  EXPECT_FALSE(assets.ResolveFile("Sounds").Ok());  // A folder is not a file.
}
