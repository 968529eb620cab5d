/*
 * Stores preferences as rows of one SQLite table, each with a type code and a value. Open runs
 * TryOpen, which checks the file, sets it up and prepares the statements; an unusable file is
 * moved aside and replaced, and if that fails too the store lives in memory. After that each
 * operation binds and steps its own prepared statement. PrefsStore decides when transactions begin
 * and end, while SQLite's autocommit state tells whether one is still open underneath.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/MoveAsideFile.h"
#include "engine/prefs/SqliteStatement.h"

namespace Engine {

namespace {

constexpr int BusyTimeoutMilliseconds = 250;  // Another run holding the file waits this long, then fails.

// The BLOB column converts nothing: a value keeps the storage class it was bound with, so
// integers, floats and texts come back as written.
constexpr std::string_view CreateTableSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value BLOB) WITHOUT ROWID";
constexpr std::string_view ReadSql = "SELECT type, value FROM kv WHERE key = ?1";
constexpr std::string_view ContainsSql = "SELECT 1 FROM kv WHERE key = ?1";
// Type and value are replaced in one statement, so a key that changes type cannot end up with the
// old code beside the new value. The numbers match the bind positions in WriteValue.
constexpr std::string_view WriteSql =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view RemoveSql = "DELETE FROM kv WHERE key = ?1";
constexpr std::string_view RemoveAllSql = "DELETE FROM kv";
// IMMEDIATE takes the write lock at once, so another writer makes the begin fail instead of the
// first write in the middle of a save.
constexpr std::string_view BeginSql = "BEGIN IMMEDIATE";
constexpr std::string_view CommitSql = "COMMIT";
constexpr std::string_view RollbackSql = "ROLLBACK";

// The column holds 64 bits and may carry more than this program writes. 3000000000 becomes
// 2147483647, where a plain cast would give a negative number.
int32_t SaturateToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Converting a finite double beyond the float range is undefined in C++, so it is clamped first:
// 1e39 becomes the largest float, about 3.4e38, while a stored infinity stays infinite.
float SaturateToFloat(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (value > largest)
    return std::isinf(value) ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::max();
  if (value < -largest)
    return std::isinf(value) ? -std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

// Codes that say the file itself is not a store we can use; anything else (busy, read-only
// folder, I/O trouble) is not the file's fault, and the file is left where it is.
bool MeansUnusableFile(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT. TryOpen switches extended codes on, so a direct comparison would
  // miss these.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN || primary == SQLITE_ERROR;
}

class DatabaseHandle {
 public:
  DatabaseHandle() = default;
  // Closing a null handle does nothing, so a handle that was not opened needs no test.
  ~DatabaseHandle() { sqlite3_close_v2(database); }
  DatabaseHandle(const DatabaseHandle&) = delete;
  DatabaseHandle& operator=(const DatabaseHandle&) = delete;
  // Returned by reference so that sqlite3_open_v2 can store the handle here. It usually stores one
  // even when opening fails, and that one must be closed too.
  sqlite3*& Get() { return database; }
  sqlite3* Get() const { return database; }

 private:
  sqlite3* database = nullptr;
};

}  // namespace

struct SqlitePrefsConnection {
  DatabaseHandle database;  // Declared first so it closes last, after every statement is finalised.
  SqliteStatement read, contains, write, remove, removeAll, begin, commit, rollback;

  sqlite3* Database() const { return database.Get(); }
  std::string LastError() const { return sqlite3_errmsg(database.Get()); }
};

namespace {

struct OpenAttempt {
  std::unique_ptr<SqlitePrefsConnection> connection;  // Set when the store is usable.
  int code = SQLITE_OK;
  std::string message;
};

int Execute(sqlite3* database, std::string_view sql) {
  return sqlite3_exec(database, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

// Reads every page's structure; a damaged file fails here rather than in the middle of play.
int QuickCheck(sqlite3* database, std::string& message) {
  SqliteStatement check;
  // SQLite opens files lazily, so this is the first real read, and a file that is no database is
  // found out here.
  int code = check.Prepare(database, "PRAGMA quick_check");
  if (code != SQLITE_OK) return code;
  code = check.Step();
  if (code != SQLITE_ROW) return code;
  std::string verdict = check.ColumnText(0);
  if (verdict != "ok") {
    // SQLite lists every damaged page on its own line; the log gets one line with the first few.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    constexpr size_t longest = 160;
    // A verdict of 500 characters is logged as its first 160 plus the dots.
    if (verdict.size() > longest) verdict = verdict.substr(0, longest) + "...";
    message = "integrity check: " + verdict;
    // The check itself ran without an SQLite error, so this code is chosen to make
    // MeansUnusableFile accept the file for moving aside.
    return SQLITE_CORRUPT;
  }
  return SQLITE_OK;
}

// An existing kv table must have our columns; another program's table of that name fails here.
int CheckLayout(sqlite3* database, std::string& message) {
  SqliteStatement exists;
  int code = exists.Prepare(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'");
  if (code != SQLITE_OK) return code;
  code = exists.Step();
  if (code == SQLITE_DONE) return SQLITE_OK;  // A new file: the table is created next.
  if (code != SQLITE_ROW) return code;
  SqliteStatement columns;
  // Preparing is enough: SQLite resolves column names when it compiles, so a missing column fails
  // here with SQLITE_ERROR and no row is read.
  code = columns.Prepare(database, "SELECT key, type, value FROM kv LIMIT 0");
  if (code != SQLITE_OK) message = "its kv table has another layout: " + std::string(sqlite3_errmsg(database));
  return code;
}

OpenAttempt TryOpen(const std::string& location) {
  OpenAttempt attempt;
  auto connection = std::make_unique<SqlitePrefsConnection>();
  // Refers to the field inside the heap object, so it sees the handle as soon as sqlite3_open_v2
  // sets it.
  sqlite3*& database = connection->database.Get();
  // Builds the failed result while the database is still open, since the error text belongs to the
  // handle. A message already set by a check is kept. The connection has not been handed to
  // attempt, so it closes when TryOpen returns, before Open renames the file.
  const auto fail = [&](int code) {
    attempt.code = code;
    if (attempt.message.empty()) attempt.message = database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    return std::move(attempt);
  };

  int code = sqlite3_open_v2(location.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return fail(code);
  sqlite3_extended_result_codes(database, 1);
  // Set before the checks, because they can already meet another run's lock.
  sqlite3_busy_timeout(database, BusyTimeoutMilliseconds);
  // Read-only checks first: a file that turns out unusable is set aside exactly as it was found.
  if ((code = QuickCheck(database, attempt.message)) != SQLITE_OK) return fail(code);
  if ((code = CheckLayout(database, attempt.message)) != SQLITE_OK) return fail(code);
  // An in-memory database stays in its own journal mode and still returns SQLITE_OK, so the
  // fallback store gets through this step as well.
  if ((code = Execute(database, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(code);
  if ((code = Execute(database, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(code);
  if ((code = Execute(database, CreateTableSql)) != SQLITE_OK) return fail(code);

  const std::pair<SqliteStatement*, std::string_view> statements[] = {
      {&connection->read, ReadSql},     {&connection->contains, ContainsSql},   {&connection->write, WriteSql},
      {&connection->remove, RemoveSql}, {&connection->removeAll, RemoveAllSql}, {&connection->begin, BeginSql},
      {&connection->commit, CommitSql}, {&connection->rollback, RollbackSql},
  };
  // Must follow the table's creation: SQLite looks up kv while compiling, and in a new file these
  // would fail before it.
  for (const auto& [statement, sql] : statements) {
    if ((code = statement->Prepare(database, sql)) != SQLITE_OK) return fail(code);
  }
  // Handed over last, so a non-null connection means that every step above succeeded.
  attempt.connection = std::move(connection);
  return attempt;
}

}  // namespace

// Tries the file, then a fresh file in its place, then memory. A busy file, for example, is not
// moved: MeansUnusableFile rejects the code and the store goes straight to memory, leaving the
// other run's data alone.
std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& file) {
  const auto make = [&](OpenAttempt& attempt, bool persistent, std::optional<std::filesystem::path> setAside) {
    return std::unique_ptr<SqlitePrefsStore>(
        new SqlitePrefsStore(std::move(attempt.connection), file, persistent, std::move(setAside)));
  };

  OpenAttempt attempt = TryOpen(file.string());
  if (attempt.connection) {
    // SQLite opens a write-protected file read-only even when asked for read and write, so this
    // has to be queried. Reads still work.
    if (sqlite3_db_readonly(attempt.connection->Database(), "main") == 1) {
      Log::Error("Preference store '{0}' is read-only; changes will not be saved", file.string());
    }
    return make(attempt, true, std::nullopt);
  }

  std::error_code status;
  if (MeansUnusableFile(attempt.code) && std::filesystem::exists(file, status)) {
    std::string renameError;
    std::optional<std::filesystem::path> setAside = MoveAsideFile(file, renameError);
    if (setAside) {
      Log::Error("Preference store '{0}' is not usable ({1}); moved it to '{2}' and started a fresh store",
                 file.string(), attempt.message, setAside->string());
      // The old name is free now, so this creates an empty store. A second failure is not moved
      // aside again; its message replaces the first and memory is used.
      OpenAttempt fresh = TryOpen(file.string());
      if (fresh.connection) return make(fresh, true, std::move(setAside));
      attempt = std::move(fresh);
    } else {
      attempt.message += "; moving it aside failed: " + renameError;
    }
  }

  Log::Error("Preference store '{0}' cannot be used ({1}); preferences are kept in memory for this run only",
             file.string(), attempt.message);
  OpenAttempt inMemory = TryOpen(":memory:");
  assert(inMemory.connection && "an in-memory SQLite database always opens");
  return make(inMemory, false, std::nullopt);
}

// The file path is kept for the in-memory store too, so its log lines still name the file that was
// asked for.
SqlitePrefsStore::SqlitePrefsStore(std::unique_ptr<SqlitePrefsConnection> connection, std::filesystem::path file,
                                   bool persistent, std::optional<std::filesystem::path> setAsideFile)
    : connection(std::move(connection)),
      file(std::move(file)),
      persistent(persistent),
      setAsideFile(std::move(setAsideFile)) {}

// Closing the connection rolls back a transaction left open.
SqlitePrefsStore::~SqlitePrefsStore() = default;

// Call it right after the failing step: the text is that of the connection's latest SQLite call,
// and another call may replace it.
void SqlitePrefsStore::LogFailure(std::string_view action, std::string_view key) const {
  Log::Error("Preference '{0}' could not be {1} in '{2}': {3}", key, action, file.string(), connection->LastError());
}

// Some errors, such as a full disk, make SQLite roll back on its own and return to autocommit. A
// later write would then be stored at once, outside the save it belongs to. Refusing it returns
// false, which PrefsStore::Track records, so Commit reports the failure.
bool SqlitePrefsStore::TransactionStillOpen(std::string_view key) const {
  if (!InTransaction() || sqlite3_get_autocommit(connection->Database()) == 0) return true;
  Log::Error("Preference '{0}' was not written: the database aborted the open transaction", key);
  return false;
}

// A missing key, a failed read and an unknown type code all give nothing, and the getters then
// answer the default; the last two are also logged.
std::optional<PrefsValue> SqlitePrefsStore::ReadValue(std::string_view key) const {
  SqliteStatement& statement = connection->read;
  SqliteStatementUse use(statement);
  statement.BindText(1, key);
  const int code = statement.Step();
  if (code == SQLITE_DONE) return std::nullopt;
  if (code != SQLITE_ROW) {
    LogFailure("read", key);
    return std::nullopt;
  }
  const int64_t type = statement.ColumnInt(0);
  switch (type) {
    case static_cast<int64_t>(PrefsType::Text):
      return PrefsValue(statement.ColumnText(1));
    case static_cast<int64_t>(PrefsType::Int):
      return PrefsValue(SaturateToInt32(statement.ColumnInt(1)));
    case static_cast<int64_t>(PrefsType::Float):
      // SQLite keeps a NaN as NULL, which reads back as NaN again.
      if (statement.ColumnType(1) == SQLITE_NULL) return PrefsValue(std::numeric_limits<float>::quiet_NaN());
      return PrefsValue(SaturateToFloat(statement.ColumnDouble(1)));
    default:
      Log::Error("Preference '{0}' in '{1}' has an unknown stored type {2}; answering the default", key, file.string(),
                 type);
      return std::nullopt;
  }
}

// Looks only for the row, so a key with an unknown type code exists here although reading it gives
// nothing. A failed lookup is logged and answers false.
bool SqlitePrefsStore::ContainsKey(std::string_view key) const {
  SqliteStatement& statement = connection->contains;
  SqliteStatementUse use(statement);
  statement.BindText(1, key);
  const int code = statement.Step();
  if (code != SQLITE_ROW && code != SQLITE_DONE) LogFailure("looked up", key);
  return code == SQLITE_ROW;
}

bool SqlitePrefsStore::WriteValue(std::string_view key, const PrefsValue& value) {
  if (!TransactionStillOpen(key)) return false;
  SqliteStatement& statement = connection->write;
  SqliteStatementUse use(statement);
  statement.BindText(1, key);
  statement.BindInt(2, static_cast<int64_t>(TypeOf(value)));
  // The variant holds exactly one of the three types, so exactly one of these binds the value. A
  // float widens to double without loss and reads back unchanged.
  if (const auto* text = std::get_if<std::string>(&value)) statement.BindText(3, *text);
  if (const auto* integer = std::get_if<int32_t>(&value)) statement.BindInt(3, *integer);
  if (const auto* real = std::get_if<float>(&value)) statement.BindDouble(3, *real);
  if (statement.Step() != SQLITE_DONE) {
    LogFailure("written", key);
    return false;
  }
  return true;
}

bool SqlitePrefsStore::RemoveKey(std::string_view key) {
  if (!TransactionStillOpen(key)) return false;
  SqliteStatement& statement = connection->remove;
  SqliteStatementUse use(statement);
  statement.BindText(1, key);
  // A DELETE that matches no row also ends in SQLITE_DONE, which is why deleting a missing key
  // succeeds.
  if (statement.Step() != SQLITE_DONE) {
    LogFailure("deleted", key);
    return false;
  }
  return true;
}

bool SqlitePrefsStore::RemoveAll() {
  // The star is no pattern; it only fills the key's place in the log line.
  if (!TransactionStillOpen("*")) return false;
  SqliteStatement& statement = connection->removeAll;
  SqliteStatementUse use(statement);
  if (statement.Step() != SQLITE_DONE) {
    Log::Error("Preferences in '{0}' could not be deleted: {1}", file.string(), connection->LastError());
    return false;
  }
  return true;
}

// Commits land in the "-wal" file first; a checkpoint copies them into the main file. PASSIVE does
// not wait for other connections. SQLite refuses a checkpoint while this connection has a write
// transaction open, so PrefsStore::Flush puts it off until after the commit.
bool SqlitePrefsStore::FlushWrites() {
  const int code =
      sqlite3_wal_checkpoint_v2(connection->Database(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (code != SQLITE_OK) {
    Log::Error("Preferences in '{0}' could not be flushed: {1}", file.string(), connection->LastError());
    return false;
  }
  return true;
}

// Waits up to BusyTimeoutMilliseconds for another writer. On false, PrefsStore does not enter its
// transaction state, so no rollback is due.
bool SqlitePrefsStore::BeginWrites() {
  SqliteStatement& statement = connection->begin;
  SqliteStatementUse use(statement);
  if (statement.Step() != SQLITE_DONE) {
    Log::Error("Preference transaction could not start in '{0}': {1}", file.string(), connection->LastError());
    return false;
  }
  return true;
}

// A COMMIT that fails, for instance as busy, can leave the transaction open; PrefsStore::Commit
// then calls RollbackWrites to end it.
bool SqlitePrefsStore::CommitWrites() {
  SqliteStatement& statement = connection->commit;
  SqliteStatementUse use(statement);
  if (statement.Step() != SQLITE_DONE) {
    Log::Error("Preference transaction could not be committed in '{0}': {1}", file.string(), connection->LastError());
    return false;
  }
  return true;
}

// Serves an explicit Rollback, a transaction with a failed write and a failed commit. A ROLLBACK
// with no transaction open is an error in SQLite, hence the autocommit test before it.
void SqlitePrefsStore::RollbackWrites() {
  // SQLite may already have rolled back on its own after a failed statement.
  if (sqlite3_get_autocommit(connection->Database()) != 0) return;
  SqliteStatement& statement = connection->rollback;
  SqliteStatementUse use(statement);
  if (statement.Step() != SQLITE_DONE) {
    Log::Error("Preference transaction could not be rolled back in '{0}': {1}", file.string(), connection->LastError());
  }
}

}  // namespace Engine
