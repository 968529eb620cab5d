// What only the file store has: persistence across runs and recovery from a broken file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

using namespace Engine;
using Engine::Testing::ErrorCapture;
using Engine::Testing::TempFolder;

namespace {

// Binary mode keeps every byte as it is, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream closes on return, so the bytes are written out
// before the caller opens the store.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << bytes;
}

// Runs SQL on a connection of its own, past the store's checks, and closes it before returning.
// sqlite3_open creates a missing file, which the case with another table layout relies on.
void Execute(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
  sqlite3_close(database);
}

// rfind with position 0 can match only at the start of the name. Folder order is unspecified, so
// callers use the count and not the order.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

}  // namespace

TEST(SqlitePrefsStoreTest, ValuesSurviveClosingAndReopening) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.sqlite3";
  {
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    ASSERT_TRUE(store->SetString("StageData", R"({"openedStageIndex":2})"));
    ASSERT_TRUE(store->SetFloat("volumeBGM", 0.1f));
    // Declared after the store, so it is destroyed first and never outlives the store it refers
    // to. The block's end then closes the file before it is reopened.
    PrefsTransaction save(*store);
    ASSERT_TRUE(store->SetInt("IsSaved0", 1));
    ASSERT_TRUE(save.Commit());
    ASSERT_TRUE(store->Flush());
  }
  auto reopened = SqlitePrefsStore::Open(file);
  EXPECT_EQ(reopened->GetString("StageData"), R"({"openedStageIndex":2})");
  EXPECT_EQ(reopened->GetFloat("volumeBGM"), 0.1f);
  EXPECT_EQ(reopened->GetInt("IsSaved0"), 1);
}

// "old" is written outside the transaction and so is already in the file; "new" and IsSaved0 exist
// only in the open transaction and must vanish with it.
TEST(SqlitePrefsStoreTest, ARunEndingInTheMiddleOfASaveLeavesTheOldValuesInTheFile) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.sqlite3";
  {
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_TRUE(store->SetString("PlayerInfo0", "old"));
    ASSERT_TRUE(store->BeginTransaction());
    ASSERT_TRUE(store->SetString("PlayerInfo0", "new"));
    ASSERT_TRUE(store->SetInt("IsSaved0", 1));
    // The store goes away with the transaction open, as when the game is killed mid-save.
  }
  auto reopened = SqlitePrefsStore::Open(file);
  EXPECT_EQ(reopened->GetString("PlayerInfo0"), "old");
  EXPECT_FALSE(reopened->HasKey("IsSaved0"));
}

TEST(SqlitePrefsStoreTest, UnusableFileIsSetAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    // Puts an unusable file at the given path. Each case runs in its own folder, so set-aside
    // files do not add up between cases.
    std::function<void(const std::filesystem::path&)> spoil;
  };
  // Three different ways to fail: a file that is no database, a database with broken content, and
  // a healthy database whose kv table has other columns. The last opens without trouble in SQLite,
  // so the store has to check the layout too.
  const Case cases[] = {
      {"garbage bytes",
       [](const std::filesystem::path& file) { WriteFile(file, std::string(8192, '\x5a') + "not a database at all"); }},
      {"damaged pages",
       [](const std::filesystem::path& file) {
         {
           auto store = SqlitePrefsStore::Open(file);
           // 300 values of 100 bytes take over 30,000 bytes, well past the 12,288 that the damage
           // below needs. The inner block closes the store before its bytes are read.
           for (int i = 0; i < 300; ++i)
             ASSERT_TRUE(store->SetString("key" + std::to_string(i), std::string(100, 'v')));
         }
         std::string bytes = ReadFile(file);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4112 to 12287 and leaves the first 4112 as they were.
         for (size_t i = 4096 + 16; i < 3 * 4096; ++i) bytes[i] = '\xff';  // Keeps the header, breaks the tree.
         WriteFile(file, bytes);
       }},
      {"a database of another layout",
       [](const std::filesystem::path& file) { Execute(file, "CREATE TABLE kv(name TEXT, data TEXT)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto file = folder.Path() / "prefs.sqlite3";
    c.spoil(file);
    // Taken before Open, which moves the file away and starts a new one at the same path.
    const std::string spoiled = ReadFile(file);

    ErrorCapture errors;
    auto store = SqlitePrefsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    ASSERT_TRUE(store->SetAsideFile().has_value());
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE(ReadFile(*store->SetAsideFile()) == spoiled);  // Kept byte for byte, never deleted.
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.sqlite3.corrupt-").size(), 1u);
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find(file.string()), std::string::npos) << errors.Lines()[0];

    // One of the keys written in the damaged case: the new store starts empty and salvages nothing
    // from the old file.
    EXPECT_FALSE(store->HasKey("key1"));
    ASSERT_TRUE(store->SetInt("IsSaved0", 1));
    store.reset();
    // Drops the line about the set-aside file, so the next check covers only the reopening.
    errors.Clear();
    auto reopened = SqlitePrefsStore::Open(file);  // The fresh store is a good file now.
    EXPECT_TRUE(errors.Lines().empty());
    EXPECT_FALSE(reopened->SetAsideFile().has_value());
    EXPECT_EQ(reopened->GetInt("IsSaved0"), 1);
  }
}

TEST(SqlitePrefsStoreTest, SettingAsideTwiceKeepsBothFiles) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.sqlite3";
  ErrorCapture errors;
  WriteFile(file, std::string(4096, 'a'));
  auto first = SqlitePrefsStore::Open(file);
  // Closes the first store before the file under it is overwritten with new garbage.
  first.reset();
  WriteFile(file, std::string(4096, 'b'));
  auto second = SqlitePrefsStore::Open(file);
  ASSERT_TRUE(second->SetAsideFile().has_value());
  // The different fill letters show that the second store names its own set-aside file, not the
  // earlier one.
  EXPECT_TRUE(ReadFile(*second->SetAsideFile()) == std::string(4096, 'b'));
  EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.sqlite3.corrupt-").size(), 2u);
}

// Open does not create the missing parent folder. It reports the path once and falls back to
// memory, where reads and writes work as usual; only IsPersistent tells the caller that nothing
// will be kept.
TEST(SqlitePrefsStoreTest, WithNoUsableLocationTheStoreLivesInMemory) {
  TempFolder folder;
  const auto file = folder.Path() / "no such folder" / "prefs.sqlite3";
  ErrorCapture errors;
  auto store = SqlitePrefsStore::Open(file);
  EXPECT_FALSE(store->IsPersistent());
  ASSERT_EQ(errors.Lines().size(), 1u);
  EXPECT_NE(errors.Lines()[0].find(file.string()), std::string::npos);
  ASSERT_TRUE(store->SetString("PlayerInfo0", "kept for this run"));
  EXPECT_EQ(store->GetString("PlayerInfo0"), "kept for this run");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no such folder"));
}

TEST(SqlitePrefsStoreTest, TamperedRowsReadAsDefaultsOrSaturate) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.sqlite3";
  // Opening and closing a store once creates the kv table that the inserts below need.
  SqlitePrefsStore::Open(file).reset();
  Execute(file,
          "INSERT INTO kv VALUES('unknown type', 9, 5);"
          "INSERT INTO kv VALUES('too big', 2, 99999999999);"
          "INSERT INTO kv VALUES('too small', 2, -99999999999);"
          "INSERT INTO kv VALUES('far too large', 3, 1e300);");
  auto store = SqlitePrefsStore::Open(file);
  ErrorCapture errors;
  // The row counts as present although its type is unknown; reading it then gives the caller's
  // default and one error line.
  EXPECT_TRUE(store->HasKey("unknown type"));
  EXPECT_EQ(store->GetInt("unknown type", 3), 3);
  EXPECT_EQ(errors.Lines().size(), 1u);
  // Clamped, not cut to 32 bits: keeping only the low 32 bits of 99999999999 would give
  // 1215752191, a believable but wrong number. In the same way 1e300 becomes the largest float and
  // not infinity.
  EXPECT_EQ(store->GetInt("too big"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetInt("too small"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetFloat("far too large"), std::numeric_limits<float>::max());
}

// SQLite ends the whole transaction by itself after some errors (a full disk, an I/O error);
// the writes that follow must not slip into the file one by one.
TEST(SqlitePrefsStoreTest, WritesAfterTheDatabaseAbortedTheSaveAreRefused) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.sqlite3";
  auto store = SqlitePrefsStore::Open(file);
  ASSERT_TRUE(store->SetString("PlayerInfo0", "old player"));
  ASSERT_TRUE(store->SetString("CounterData0", "old counters"));
  // RAISE(ROLLBACK) ends the whole transaction inside SQLite, where RAISE(ABORT) would undo only
  // the one statement.
  Execute(file,
          "CREATE TRIGGER abort_save BEFORE INSERT ON kv WHEN NEW.key = 'StaffData0' "
          "BEGIN SELECT RAISE(ROLLBACK, 'disk full'); END;");

  ErrorCapture errors;
  ASSERT_TRUE(store->BeginTransaction());
  EXPECT_TRUE(store->SetString("PlayerInfo0", "new player"));
  EXPECT_FALSE(store->SetString("StaffData0", "new staff"));
  // SQLite is back in autocommit mode by now, so an accepted write would reach the file at once,
  // outside any save. The store has to notice this and refuse writes, deletions and the commit
  // alike.
  EXPECT_FALSE(store->SetString("CounterData0", "new counters"));
  EXPECT_FALSE(store->DeleteKey("PlayerInfo0"));
  EXPECT_FALSE(store->Commit());
  // Closed first, so the values checked below come from the file and not from this store's memory.
  store.reset();

  auto reopened = SqlitePrefsStore::Open(file);
  EXPECT_EQ(reopened->GetString("PlayerInfo0"), "old player");
  EXPECT_EQ(reopened->GetString("CounterData0"), "old counters");
  EXPECT_FALSE(reopened->HasKey("StaffData0"));
}
