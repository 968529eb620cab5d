#pragma once
// The key-value preference store: texts, 32-bit integers and floats by text key.
//
// - Reads go to the backend every time; nothing is cached that another writer could make stale.
// - A read of a key stored with another type answers the caller's default and logs one error
//   line naming the key. A missing key answers the default silently.
// - Writes outside a transaction take effect at once. Inside a transaction they become visible
//   to reads at once but are kept only if Commit succeeds: a save of many keys is whole or not
//   at all. Any failed write inside the transaction makes Commit roll everything back.
// - Failed I/O returns false and logs one error line; nothing throws.
// - A saved listener hears of every moment the stored data is whole and written (a flush, a
//   commit): where the store's file must be copied on to last (a browser's storage), it copies.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsValue.h"

namespace Engine {

class PrefsStore {
 public:
  PrefsStore() = default;
  virtual ~PrefsStore() = default;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  /// Type of the stored value; nothing when the key is missing.
  std::optional<PrefsType> GetType(std::string_view key) const;

  /// Each replaces whatever the key held, of any type. False when the write failed.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);

  bool HasKey(std::string_view key) const;
  /// False only when the delete failed; deleting a missing key succeeds.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  /// Makes committed writes durable on disk. Inside a transaction it waits for the commit.
  bool Flush();

  /// Starts a transaction. Transactions do not nest (asserts; returns false).
  bool BeginTransaction();
  /// Keeps every write since BeginTransaction, or, if one of them or the commit itself failed,
  /// none of them (rolled back, logged, false).
  [[nodiscard]] bool Commit();
  /// Drops every write since BeginTransaction.
  void Rollback();
  bool InTransaction() const { return inTransaction; }

  /// Called after each successful Flush outside a transaction and each successful Commit.
  void SetSavedListener(std::function<void()> listener) { savedListener = std::move(listener); }

 protected:
  // Backends store and fetch; this class keeps the type rules and the transaction state.
  virtual std::optional<PrefsValue> ReadValue(std::string_view key) const = 0;
  virtual bool ContainsKey(std::string_view key) const = 0;
  virtual bool WriteValue(std::string_view key, const PrefsValue& value) = 0;
  virtual bool RemoveKey(std::string_view key) = 0;
  virtual bool RemoveAll() = 0;
  virtual bool FlushWrites() = 0;
  virtual bool BeginWrites() = 0;
  virtual bool CommitWrites() = 0;
  virtual void RollbackWrites() = 0;

 private:
  bool Write(std::string_view key, const PrefsValue& value);
  /// Marks the open transaction as failed when a write fails inside it.
  bool Track(bool succeeded);
  const PrefsValue* ReadAs(std::string_view key, PrefsType wanted, std::optional<PrefsValue>& storage) const;

  void NotifySaved() const {
    if (savedListener) savedListener();
  }

  std::function<void()> savedListener;
  bool inTransaction = false;
  bool transactionFailed = false;  ///< A write inside the open transaction failed.
  bool flushAfterCommit = false;   ///< Flush was asked for inside the open transaction.
};

}  // namespace Engine
