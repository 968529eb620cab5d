#pragma once
// The machine's cup storage: cups wait here until the player or staff carry them off; the count
// is saved with the cafe's machine record.
#include "game/floor/Storage.h"

namespace Tavrin {

class CafeMachineData;

class HotChocoStorage : public Storage {
 public:
  /// As a storage, then the pointer (if any) shows only while empty.
  void Awake() override;
  /// Ignores a push into a full storage (a storage without places takes any number).
  bool PushObject(InteractionObjectBase* item) override;
  InteractionObjectBase* PopObject() override;
  /// Restores min(saved count, places) cups, one on each place.
  void Init(const CafeMachineData& data);
  using Storage::Init;
};

}  // namespace Tavrin
