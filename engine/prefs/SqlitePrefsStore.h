#pragma once
// Preference store in an SQLite file: one table kv(key TEXT PRIMARY KEY, type INTEGER,
// value BLOB) WITHOUT ROWID, in WAL mode with synchronous NORMAL.
//
// - Every statement is prepared once and fed its key and value as bound parameters.
// - Open never fails: a file that is not a usable store (not a database, corrupt, unreadable,
//   another table layout) is reported by name, moved aside as "<name>.corrupt-<UTC time>"
//   (never deleted) and replaced by a fresh store. If no file can be used at all (a read-only
//   folder, another run holding the lock), the store lives in memory for this run.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/prefs/PrefsStore.h"

namespace Engine {

struct SqlitePrefsConnection;  // The open database and its prepared statements.

class SqlitePrefsStore final : public PrefsStore {
 public:
  /// Opens or creates the store in file; the folder must exist (see ResolveDataDirectory).
  static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file);
  ~SqlitePrefsStore() override;

  /// The file asked for in Open.
  const std::filesystem::path& File() const { return file; }
  /// False when this run's preferences live only in memory because no file could be used.
  bool IsPersistent() const { return persistent; }
  /// Where Open moved an unusable file it found, if it did.
  const std::optional<std::filesystem::path>& SetAsideFile() const { return setAsideFile; }

 protected:
  std::optional<PrefsValue> ReadValue(std::string_view key) const override;
  bool ContainsKey(std::string_view key) const override;
  bool WriteValue(std::string_view key, const PrefsValue& value) override;
  bool RemoveKey(std::string_view key) override;
  bool RemoveAll() override;
  bool FlushWrites() override;
  bool BeginWrites() override;
  bool CommitWrites() override;
  void RollbackWrites() override;

 private:
  SqlitePrefsStore(std::unique_ptr<SqlitePrefsConnection> connection, std::filesystem::path file, bool persistent,
                   std::optional<std::filesystem::path> setAsideFile);
  /// False (logged) when a write must not run: SQLite aborted the open transaction on its own.
  bool TransactionStillOpen(std::string_view key) const;
  void LogFailure(std::string_view action, std::string_view key) const;

  std::unique_ptr<SqlitePrefsConnection> connection;
  std::filesystem::path file;
  bool persistent;
  std::optional<std::filesystem::path> setAsideFile;
};

}  // namespace Engine
