#pragma once
// The machine's input storage: the chocolates the player feeds in stack up without limit, and the
// count is saved with the machine record (or, as a plain table's storage, in its own record).
// - The saved count also holds the chocolates a running machine has taken for cups it has not
//   made yet, so quitting in the middle of a run loses none: they come back as input.
// - A restore brings back every saved chocolate, stacked on the first place like fed ones, up to
//   MaxRestored (a larger count is taken as tampered with: one error line, MaxRestored come back).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"

namespace Tavrin {

class CafeMachineData;

class CafeMachineStorage : public Storage {
 public:
  // Authored.
  bool isMachine = false;  ///< The count goes to the cafe's machine record (else to the storage's record).
  Engine::Ref<Engine::Transform> chocoPointerTrans;
  Engine::Ref<Table> parentTable;

  /// As a storage, then the pointer (which must exist) shows only while empty.
  void Awake() override;
  /// Always saves.
  void Init(int32_t index, bool isSave) override;
  /// Never refuses: the storage is never full.
  bool PushObject(InteractionObjectBase* item) override;
  InteractionObjectBase* PopObject() override;
  bool IsFull() const override { return false; }
  /// Restores as a table's storage: data becomes the record, its count of items stacks upwards.
  void InitByLoadData(StorageData& data) override;
  /// Restores the machine's input: the saved chocolates stacked on the first place.
  void InitByLoadData(const CafeMachineData& data);
  /// A machine took chocolates for a run (change > 0) or made a cup of one (change < 0).
  void CountInRun(int32_t change);
  /// Chocolates taken by running machines whose cups are not made yet.
  int32_t InRun() const { return inRun; }

  static constexpr int32_t MaxRestored = 999;
  /// Adds an action run with the new count after every push (earlier ones stay).
  void AddCallBack(std::function<void(int32_t)> action);
  void ClearCallBack() { pushCallback.clear(); }

 private:
  void AfterCountChange();
  /// Creates count items (at most MaxRestored) stacked from the first place, each raised by step
  /// (metres) over the one below, in local or world space.
  void StackRestored(const ObjectData& definition, int32_t count, float step, bool local);

  void WriteMachineCount();

  std::vector<std::function<void(int32_t)>> pushCallback;
  int32_t inRun = 0;
};

}  // namespace Tavrin
