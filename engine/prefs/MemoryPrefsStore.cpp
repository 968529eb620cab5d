/*
 * Keeps preferences in a map and undoes a transaction by restoring a full copy of it. BeginWrites
 * takes the copy, writes then change the live map so reads see them at once, and either
 * CommitWrites drops the copy or RollbackWrites puts it back.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include "engine/core/Log.h"

namespace Engine {

std::optional<PrefsValue> MemoryPrefsStore::ReadValue(std::string_view key) const {
  const auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

bool MemoryPrefsStore::ContainsKey(std::string_view key) const { return values.find(key) != values.end(); }

bool MemoryPrefsStore::WriteValue(std::string_view key, const PrefsValue& value) {
  // Refused before the map is touched, so the old value stays; inside a transaction the false also
  // makes Commit roll back.
  if (failingKeys.contains(key)) {
    Log::Error("Preference '{0}' could not be written (write failure set for this key)", key);
    return false;
  }
  const auto found = values.find(key);
  if (found != values.end()) {
    found->second = value;
  } else {
    values.emplace(std::string(key), value);
  }
  return true;
}

bool MemoryPrefsStore::RemoveKey(std::string_view key) {
  const auto found = values.find(key);
  if (found != values.end()) values.erase(found);
  return true;
}

bool MemoryPrefsStore::RemoveAll() {
  values.clear();
  return true;
}

bool MemoryPrefsStore::FlushWrites() {
  ++flushCount;
  return true;
}

bool MemoryPrefsStore::BeginWrites() {
  beforeTransaction = values;
  return true;
}

bool MemoryPrefsStore::CommitWrites() {
  beforeTransaction.reset();
  return true;
}

void MemoryPrefsStore::RollbackWrites() {
  // Without a copy, as after a commit, the values stay as they are.
  if (beforeTransaction) values = std::move(*beforeTransaction);
  beforeTransaction.reset();
}

}  // namespace Engine
