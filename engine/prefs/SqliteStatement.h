#pragma once
// Private to engine/prefs: a prepared SQLite statement that resets itself after each use.
// Values always travel as bound parameters, never as SQL text.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement() { sqlite3_finalize(statement); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  /// SQLite's result code; on failure the statement stays empty.
  int Prepare(sqlite3* database, std::string_view sql) {
    sqlite3_finalize(statement);
    statement = nullptr;
    return sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                              nullptr);
  }
  bool IsPrepared() const { return statement != nullptr; }

  // Parameters are numbered from 1. Texts are copied by SQLite only when needed: the caller keeps
  // them alive until Step returns.
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  void BindInt(int index, int64_t value) { sqlite3_bind_int64(statement, index, value); }
  void BindDouble(int index, double value) { sqlite3_bind_double(statement, index, value); }

  /// SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code otherwise.
  int Step() { return sqlite3_step(statement); }
  /// Clears bindings and rewinds, ready for the next use.
  void Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }

  int ColumnType(int column) const { return sqlite3_column_type(statement, column); }
  int64_t ColumnInt(int column) const { return sqlite3_column_int64(statement, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(statement, column); }
  std::string ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
  }

 private:
  sqlite3_stmt* statement = nullptr;
};

/// Resets a statement when the scope ends, whatever path leaves it.
class SqliteStatementUse {
 public:
  explicit SqliteStatementUse(SqliteStatement& statement) : statement(statement) {}
  ~SqliteStatementUse() { statement.Reset(); }
  SqliteStatementUse(const SqliteStatementUse&) = delete;
  SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;

 private:
  SqliteStatement& statement;
};

}  // namespace Engine
