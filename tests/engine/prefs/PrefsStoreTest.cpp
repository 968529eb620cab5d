// The preference store's rules, run against both backends: the SQLite file store and the
// memory store must behave the same.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

using namespace Engine;
using Engine::Testing::ErrorCapture;
using Engine::Testing::TempFolder;

namespace {

// A store plus a way to make writes of one key fail for real inside the backend.
class Backend {
 public:
  // Virtual because the fixture deletes the backend through this base class; the derived part must
  // run to close the store and remove its folder.
  virtual ~Backend() = default;
  virtual PrefsStore& Store() = 0;
  // After this call a write of `key` answers false while other keys still work. Call it outside a
  // transaction: the SQLite version changes the file through a second connection, which cannot
  // write while the store holds the write lock.
  virtual void FailWritesOf(const std::string& key) = 0;
};

class MemoryBackend final : public Backend {
 public:
  PrefsStore& Store() override { return store; }
  void FailWritesOf(const std::string& key) override { store.FailWritesOf(key); }

 private:
  MemoryPrefsStore store;
};

// The failure comes from SQLite itself: a trigger added to the file aborts any insert or update
// of the key, as a disk error would abort the statement.
class SqliteBackend final : public Backend {
 public:
  SqliteBackend() : store(SqlitePrefsStore::Open(folder.Path() / "prefs.sqlite3")) {}
  PrefsStore& Store() override { return *store; }
  // Triggers are part of the file's schema, so ones created on this separate connection also fire
  // for statements the store runs on its own. RAISE(ABORT) undoes just the failing statement and
  // leaves an open transaction open, so later writes in the same save can still succeed.
  void FailWritesOf(const std::string& key) override {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / "prefs.sqlite3").c_str(), &database), SQLITE_OK);
    // %Q quotes the key as an SQL literal and doubles any quote inside it. The string comes from
    // SQLite's allocator, so it has to go back through sqlite3_free.
    char* sql = sqlite3_mprintf(
        "CREATE TRIGGER fail_insert BEFORE INSERT ON kv WHEN NEW.key = %Q BEGIN SELECT RAISE(ABORT, 'disk says no'); "
        "END;"
        "CREATE TRIGGER fail_update BEFORE UPDATE ON kv WHEN NEW.key = %Q BEGIN SELECT RAISE(ABORT, 'disk says no'); "
        "END;",
        key.c_str(), key.c_str());
    // EXPECT rather than ASSERT: a failure here must not return before the string is freed and the
    // connection closed.
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_free(sql);
    sqlite3_close(database);
  }

 private:
  // Declared before `store` on purpose: the folder has to exist when the constructor opens the
  // file in it, and members are destroyed in reverse, so the database closes before its folder is
  // removed.
  TempFolder folder;
  std::unique_ptr<SqlitePrefsStore> store;
};

// Runs each test once per backend name. GoogleTest builds a new fixture for every run, so a test
// starts with an empty store and cannot see another test's keys or failing writes.
class PrefsStoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "memory") {
      backend = std::make_unique<MemoryBackend>();
    } else {
      backend = std::make_unique<SqliteBackend>();
    }
  }
  PrefsStore& Store() { return backend->Store(); }

  std::unique_ptr<Backend> backend;
};

// Stricter than ==, which calls 0.0f and -0.0f equal though their bits differ. A float that lost
// its last bit on the way through the store fails here.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Picks the setter from the type the value holds, so one table can mix all three. std::get throws
// if the value is none of them, so a new value type needs its own branch here.
bool Set(PrefsStore& store, const std::string& key, const PrefsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return store.SetString(key, *text);
  if (const auto* integer = std::get_if<int32_t>(&value)) return store.SetInt(key, *integer);
  return store.SetFloat(key, std::get<float>(value));
}

}  // namespace

// All sixteen keys are written before the first is read, so a key that overwrites or hides another
// is caught as well as a value that changes.
TEST_P(PrefsStoreTest, EveryTypeRoundTripsExactly) {
  struct Case {
    std::string key;
    PrefsValue value;
  };
  // The text with a NUL passes its length of 3, since building it from the bare literal would stop
  // at the NUL and leave "a". The empty string is tested both as a value and as a key.
  const Case cases[] = {
      {"PlayerInfo0", std::string(R"({"moveSpeedLevel":2,"money":350,"x":4.5})")},
      {"empty text", std::string()},
      {"text with a NUL", std::string("a\0b", 3)},
      {"caf\xC3\xA9 \xE2\x82\xAC", std::string("unicode \xF0\x9F\x8D\xAB")},
      {"x'); DROP TABLE kv; --", std::string("keys are data, not SQL")},
      {"IsSaved10", int32_t{1}},
      {"zero", int32_t{0}},
      {"negative", int32_t{-1}},
      {"largest", std::numeric_limits<int32_t>::max()},
      {"smallest", std::numeric_limits<int32_t>::min()},
      {"volumeBGM", 0.1f},
      {"volumeSFX", -0.5f},
      {"tiny", 1e-7f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"huge", std::numeric_limits<float>::max()},
      {"", 2.5f},
  };
  for (const Case& c : cases) EXPECT_TRUE(Set(Store(), c.key, c.value)) << c.key;
  // Starts after the writes, so the final check is about reads: reading a value as its own type
  // must report nothing.
  ErrorCapture errors;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(Store().HasKey(c.key));
    EXPECT_EQ(Store().GetType(c.key), TypeOf(c.value));
    if (const auto* text = std::get_if<std::string>(&c.value)) {
      // The defaults here and below ("default", 7, 7.0f) match no stored value, so a getter that
      // falls back cannot pass by luck.
      EXPECT_EQ(Store().GetString(c.key, "default"), *text);
    } else if (const auto* integer = std::get_if<int32_t>(&c.value)) {
      EXPECT_EQ(Store().GetInt(c.key, 7), *integer);
    } else {
      EXPECT_TRUE(SameBits(Store().GetFloat(c.key, 7.0f), std::get<float>(c.value)));
    }
  }
  EXPECT_TRUE(errors.Lines().empty());
}

TEST_P(PrefsStoreTest, WritingAnotherTypeReplacesTheValue) {
  ASSERT_TRUE(Store().SetString("volumeBGM", "loud"));
  ASSERT_TRUE(Store().SetFloat("volumeBGM", 0.25f));
  EXPECT_EQ(Store().GetType("volumeBGM"), PrefsType::Float);
  EXPECT_EQ(Store().GetFloat("volumeBGM"), 0.25f);
}

// A missing key is not an error, unlike a key of another type. The two reads of IsSaved0 also show
// that a default is not stored: had the first read written its 0, the second would answer 0
// instead of 5.
TEST_P(PrefsStoreTest, MissingKeyAnswersTheDefaultWithoutComplaint) {
  ErrorCapture errors;
  EXPECT_FALSE(Store().HasKey("IsSaved0"));
  EXPECT_EQ(Store().GetInt("IsSaved0"), 0);
  EXPECT_EQ(Store().GetInt("IsSaved0", 5), 5);
  EXPECT_EQ(Store().GetFloat("volumeSFX", 1.0f), 1.0f);
  EXPECT_EQ(Store().GetString("PlayerInfo0"), "");
  EXPECT_EQ(Store().GetType("PlayerInfo0"), std::nullopt);
  EXPECT_TRUE(errors.Lines().empty());
}

TEST_P(PrefsStoreTest, ReadingAnotherTypeAnswersTheDefaultAndNamesTheKey) {
  ASSERT_TRUE(Store().SetString("StageData", R"({"openedStageIndex":1})"));
  ASSERT_TRUE(Store().SetInt("IsSaved3", 1));
  ASSERT_TRUE(Store().SetFloat("volumeBGM", 0.5f));

  struct Case {
    const char* key;
    PrefsType readAs;
  };
  // Each stored type is read as both of the others, which gives six wrong reads.
  const Case cases[] = {
      {"StageData", PrefsType::Int},  {"StageData", PrefsType::Float}, {"IsSaved3", PrefsType::Text},
      {"IsSaved3", PrefsType::Float}, {"volumeBGM", PrefsType::Int},   {"volumeBGM", PrefsType::Text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " as " + std::string(PrefsTypeName(c.readAs)));
    // A new capture for each case, so the count of exactly one error line belongs to this read
    // alone.
    ErrorCapture errors;
    switch (c.readAs) {
      case PrefsType::Text:
        EXPECT_EQ(Store().GetString(c.key, "fallback"), "fallback");
        break;
      case PrefsType::Int:
        // The fallbacks also rule out silent conversion: 0.5 cut to an integer would give 0, not
        // -4, and the integer 1 read as a float would give 1.0, not 0.75.
        EXPECT_EQ(Store().GetInt(c.key, -4), -4);
        break;
      case PrefsType::Float:
        EXPECT_EQ(Store().GetFloat(c.key, 0.75f), 0.75f);
        break;
    }
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find(std::string("'") + c.key + "'"), std::string::npos) << errors.Lines()[0];
  }
  // The value itself is untouched by the wrong read.
  EXPECT_EQ(Store().GetInt("IsSaved3"), 1);
}

TEST_P(PrefsStoreTest, DeleteOneKeyThenEveryKey) {
  ASSERT_TRUE(Store().SetString("PlayerInfo0", "{}"));
  ASSERT_TRUE(Store().SetInt("IsSaved0", 1));
  ASSERT_TRUE(Store().SetFloat("volumeSFX", 0.3f));

  EXPECT_TRUE(Store().DeleteKey("IsSaved0"));
  EXPECT_FALSE(Store().HasKey("IsSaved0"));
  EXPECT_TRUE(Store().HasKey("PlayerInfo0"));
  EXPECT_TRUE(Store().DeleteKey("IsSaved0"));  // Deleting a missing key is not a failure.

  // A text and a float are still present, so the reset has to clear keys of more than one type.
  EXPECT_TRUE(Store().DeleteAll());
  EXPECT_FALSE(Store().HasKey("PlayerInfo0"));
  EXPECT_FALSE(Store().HasKey("volumeSFX"));
  EXPECT_TRUE(Store().SetInt("IsSaved0", 1));  // Still usable after a reset.
  EXPECT_EQ(Store().GetInt("IsSaved0"), 1);
}

TEST_P(PrefsStoreTest, CommittedTransactionKeepsEveryWrite) {
  ASSERT_TRUE(Store().SetInt("IsSaved0", 0));
  PrefsTransaction save(Store());
  ASSERT_TRUE(save.IsActive());
  for (int stage = 0; stage < 20; ++stage) {
    ASSERT_TRUE(Store().SetString("PlayerInfo" + std::to_string(stage), "{\"money\":" + std::to_string(stage) + "}"));
    ASSERT_TRUE(Store().Flush());  // Each record flushes; inside the save it waits for the commit.
  }
  ASSERT_TRUE(Store().SetInt("IsSaved0", 1));
  EXPECT_EQ(Store().GetInt("IsSaved0"), 1);  // Reads inside the transaction see its writes.
  EXPECT_TRUE(save.Commit());
  // Commit ends the transaction at once, while `save` is still in scope.
  EXPECT_FALSE(Store().InTransaction());
  EXPECT_EQ(Store().GetString("PlayerInfo19"), "{\"money\":19}");
  EXPECT_EQ(Store().GetInt("IsSaved0"), 1);
}

TEST_P(PrefsStoreTest, WriteFailingMidwayRollsTheWholeSaveBack) {
  ASSERT_TRUE(Store().SetString("PlayerInfo0", "old player"));
  ASSERT_TRUE(Store().SetString("CounterData0", "old counters"));
  ASSERT_TRUE(Store().SetFloat("volumeBGM", 0.5f));
  // Set up before the transaction begins, while the store holds no lock on the file.
  backend->FailWritesOf("StaffData0");

  ErrorCapture errors;
  ASSERT_TRUE(Store().BeginTransaction());
  EXPECT_TRUE(Store().SetString("PlayerInfo0", "new player"));
  EXPECT_TRUE(Store().SetString("StorageInfo0", "new storage"));
  EXPECT_TRUE(Store().DeleteKey("volumeBGM"));
  EXPECT_FALSE(Store().SetString("StaffData0", "new staff"));  // The failure in the middle.
  // Accepted although the save is already lost: the store remembers the earlier failure, and it is
  // Commit that refuses and rolls back.
  EXPECT_TRUE(Store().SetString("CounterData0", "new counters"));
  EXPECT_FALSE(Store().Commit());

  EXPECT_FALSE(Store().InTransaction());
  EXPECT_EQ(Store().GetString("PlayerInfo0"), "old player");
  EXPECT_EQ(Store().GetString("CounterData0"), "old counters");
  // The deletion is undone along with the writes, and StorageInfo0, which did not exist before the
  // save, is gone again.
  EXPECT_EQ(Store().GetFloat("volumeBGM"), 0.5f);
  EXPECT_FALSE(Store().HasKey("StorageInfo0"));
  EXPECT_FALSE(Store().HasKey("StaffData0"));
  EXPECT_GE(errors.Lines().size(), 2u);  // The failed write and the rollback.
}

TEST_P(PrefsStoreTest, LeavingASaveWithoutCommitKeepsTheOldValues) {
  ASSERT_TRUE(Store().SetString("PlayerInfo0", "old"));
  ASSERT_TRUE(Store().SetInt("IsSaved0", 1));
  {
    PrefsTransaction save(Store());
    // Even clearing the whole store is undone when the scope ends, which is how IsSaved0 comes
    // back as 1.
    ASSERT_TRUE(Store().DeleteAll());
    ASSERT_TRUE(Store().SetString("PlayerInfo0", "new"));
    ASSERT_TRUE(Store().Flush());
    // Leaves the scope as an early return or an exception would.
  }
  EXPECT_FALSE(Store().InTransaction());
  EXPECT_EQ(Store().GetString("PlayerInfo0"), "old");
  EXPECT_EQ(Store().GetInt("IsSaved0"), 1);

  // The store takes the next save normally.
  PrefsTransaction next(Store());
  ASSERT_TRUE(Store().SetString("PlayerInfo0", "newer"));
  EXPECT_TRUE(next.Commit());
  EXPECT_EQ(Store().GetString("PlayerInfo0"), "newer");
}

// The count goes 0 after a plain write, 1 after the flush, still 1 after the flush inside the
// save, 2 after its commit, and stays 2 through both abandoned saves.
TEST_P(PrefsStoreTest, SavedListenerHearsOfEachFlushAndCommitButNotOfARollback) {
  int saved = 0;
  Store().SetSavedListener([&saved] { ++saved; });
  ASSERT_TRUE(Store().SetInt("volumeBGM", 1));
  EXPECT_EQ(saved, 0) << "a plain write is not yet a save";
  ASSERT_TRUE(Store().Flush());
  EXPECT_EQ(saved, 1);

  PrefsTransaction save(Store());
  ASSERT_TRUE(Store().SetString("PlayerInfo0", "new"));
  ASSERT_TRUE(Store().Flush());
  EXPECT_EQ(saved, 1) << "a flush inside a save waits for its commit";
  ASSERT_TRUE(save.Commit());
  EXPECT_EQ(saved, 2);

  {
    PrefsTransaction dropped(Store());
    ASSERT_TRUE(Store().SetString("PlayerInfo0", "dropped"));
    ASSERT_TRUE(Store().Flush());
  }
  // Comes after the block above has closed, so the dropped save is already rolled back when the
  // triggers are added to the file.
  backend->FailWritesOf("StaffData0");
  ErrorCapture errors;
  ASSERT_TRUE(Store().BeginTransaction());
  EXPECT_FALSE(Store().SetString("StaffData0", "fails"));
  EXPECT_FALSE(Store().Commit());
  EXPECT_EQ(saved, 2) << "neither a save left without commit nor a failed one is announced";
}

// The parameter doubles as the test name's suffix, so it may hold only letters, digits and
// underscores. "memory" must match the string SetUp compares with; any other name gets the SQLite
// backend.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest, ::testing::Values("memory", "sqlite"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
