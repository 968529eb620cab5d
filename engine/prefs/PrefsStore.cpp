/*
 * Puts type checks and transaction state on top of a backend's raw reads and writes. Typed getters
 * go through ReadAs, which rejects a value of another type; setters and deletes go through Track,
 * which remembers a failure inside a transaction. Commit looks at that flag before it asks the
 * backend to commit.
 */
#include "engine/prefs/PrefsStore.h"

#include <cassert>

#include "engine/core/Log.h"

namespace Engine {

// Fetches into the caller's storage and returns a pointer into it, so the result is valid only as
// long as storage is. Types are not converted: an Int 3 read through GetFloat answers the default.
const PrefsValue* PrefsStore::ReadAs(std::string_view key, PrefsType wanted, std::optional<PrefsValue>& storage) const {
  storage = ReadValue(key);
  if (!storage) return nullptr;
  const PrefsType stored = TypeOf(*storage);
  if (stored != wanted) {
    Log::Error("Preference '{0}' holds {1}, read as {2}; answering the default", key, PrefsTypeName(stored),
               PrefsTypeName(wanted));
    return nullptr;
  }
  return &*storage;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<PrefsValue> storage;
  const PrefsValue* value = ReadAs(key, PrefsType::Text, storage);
  return value ? std::get<std::string>(*value) : std::string(defaultValue);
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  std::optional<PrefsValue> storage;
  const PrefsValue* value = ReadAs(key, PrefsType::Int, storage);
  return value ? std::get<int32_t>(*value) : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::optional<PrefsValue> storage;
  const PrefsValue* value = ReadAs(key, PrefsType::Float, storage);
  return value ? std::get<float>(*value) : defaultValue;
}

std::optional<PrefsType> PrefsStore::GetType(std::string_view key) const {
  const std::optional<PrefsValue> value = ReadValue(key);
  if (!value) return std::nullopt;
  return TypeOf(*value);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, PrefsValue(std::string(value)));
}
bool PrefsStore::SetInt(std::string_view key, int32_t value) { return Write(key, PrefsValue(value)); }
bool PrefsStore::SetFloat(std::string_view key, float value) { return Write(key, PrefsValue(value)); }

bool PrefsStore::HasKey(std::string_view key) const { return ContainsKey(key); }

bool PrefsStore::DeleteKey(std::string_view key) { return Track(RemoveKey(key)); }

bool PrefsStore::DeleteAll() { return Track(RemoveAll()); }

bool PrefsStore::Flush() {
  if (inTransaction) {
    // Only noted here; Commit does the flush once the writes are kept, and a rollback drops the
    // request.
    flushAfterCommit = true;
    return true;
  }
  if (!FlushWrites()) return false;
  NotifySaved();
  return true;
}

bool PrefsStore::BeginTransaction() {
  assert(!inTransaction && "preference transactions do not nest");
  if (inTransaction) return false;
  if (!BeginWrites()) return false;
  inTransaction = true;
  // Neither Commit nor Rollback clears these flags, so leftovers of the previous transaction go
  // here.
  transactionFailed = false;
  flushAfterCommit = false;
  return true;
}

bool PrefsStore::Commit() {
  assert(inTransaction && "Commit without BeginTransaction");
  if (!inTransaction) return false;
  // Cleared before the listener runs, so the listener may itself flush or begin a new transaction.
  inTransaction = false;
  if (transactionFailed) {
    RollbackWrites();
    Log::Error("Preference transaction rolled back: a write in it failed; the previous values stay");
    return false;
  }
  if (!CommitWrites()) {  // The backend has logged why.
    // A failed commit can leave the backend's transaction open, which would block the next begin.
    RollbackWrites();
    return false;
  }
  if (flushAfterCommit) FlushWrites();
  NotifySaved();
  return true;
}

void PrefsStore::Rollback() {
  assert(inTransaction && "Rollback without BeginTransaction");
  if (!inTransaction) return;
  inTransaction = false;
  RollbackWrites();
}

bool PrefsStore::Write(std::string_view key, const PrefsValue& value) { return Track(WriteValue(key, value)); }

// One failure sticks: a later successful write in the same transaction does not clear the flag.
bool PrefsStore::Track(bool succeeded) {
  if (!succeeded && inTransaction) transactionFailed = true;
  return succeeded;
}

}  // namespace Engine
