#pragma once
// Preference store kept in memory, for tests and for runs that must not touch the disk.
// It follows the same rules as the file store, transactions included.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace Engine {

class MemoryPrefsStore final : public PrefsStore {
 public:
  /// Makes every later write of key fail, as a full disk would (for tests of failed saves).
  void FailWritesOf(std::string key) { failingKeys.insert(std::move(key)); }
  /// Number of keys held.
  size_t Count() const { return values.size(); }
  /// Flushes done outside transactions plus those done after a commit.
  int32_t FlushCount() const { return flushCount; }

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
  using Values = std::map<std::string, PrefsValue, std::less<>>;
  Values values;
  std::optional<Values> beforeTransaction;  ///< Copy taken at BeginTransaction, restored by Rollback.
  std::set<std::string, std::less<>> failingKeys;
  int32_t flushCount = 0;
};

}  // namespace Engine
