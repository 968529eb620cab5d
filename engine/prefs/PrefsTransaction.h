#pragma once
// Scoped transaction: begins on construction and rolls back on destruction unless committed,
// so an early return or an exception in the middle of a save leaves the old values.
#include "engine/prefs/PrefsStore.h"

namespace Engine {

class PrefsTransaction {
 public:
  explicit PrefsTransaction(PrefsStore& store) : store(store), active(store.BeginTransaction()) {}
  ~PrefsTransaction() {
    if (active) store.Rollback();
  }
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  /// False when the transaction could not start (logged): skip the save then, since writes made
  /// anyway would land one by one instead of all at once.
  bool IsActive() const { return active; }
  /// See PrefsStore::Commit; afterwards the scope no longer rolls back.
  [[nodiscard]] bool Commit() {
    if (!active) return false;
    active = false;
    return store.Commit();
  }

 private:
  PrefsStore& store;
  bool active;
};

}  // namespace Engine
