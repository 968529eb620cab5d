/*
 * Keeps the stack of cups and mirrors its size into the running machine's record on each push and
 * pop. Both also refresh the fill display, the weight and the pointer, which shows only while the
 * stack is empty. Init rebuilds the stack from a record without writing to it.
 */
#include "game/cafe/HotChocoStorage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/cafe/CafeStorageSupport.h"
#include "game/data/ListRecords.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/ChocoPointer.h"
#include "game/floor/InteractionObjectBase.h"

namespace Tavrin {

namespace {
// Without a running machine record the count is simply not saved, and the push or pop still takes
// effect.
void SaveCount(int32_t count) {
  if (CafeMachineData* record = RunningMachineRecord()) record->UpdateHotChocoStorageCount(count);
}
}  // namespace

void HotChocoStorage::Awake() {
  Storage::Awake();
  if (Tavrin::ChocoPointer* pointer = ChocoPointer()) pointer->GetGameObject().SetActive(objectStack.empty());
}

bool HotChocoStorage::PushObject(InteractionObjectBase* item) {
  if (!item) return false;
  // A maximum of 0 means no limit, so IsFull is asked only when there is one.
  if (GetMaxCount() > 0 && IsFull()) return false;
  objectStack.emplace_back(item);
  FillPointer();
  SaveCount(GetObjectCount());
  UpdateWeight();
  if (Tavrin::ChocoPointer* pointer = ChocoPointer()) pointer->GetGameObject().SetActive(objectStack.empty());
  return true;
}

InteractionObjectBase* HotChocoStorage::PopObject() {
  if (objectStack.empty()) return nullptr;
  InteractionObjectBase* item = objectStack.back().Get();
  objectStack.pop_back();
  WriteCount();
  FillPointer();
  if (Tavrin::ChocoPointer* pointer = ChocoPointer()) pointer->GetGameObject().SetActive(objectStack.empty());
  SaveCount(GetObjectCount());
  UpdateWeight();
  return item;
}

// Adds cups to the stack directly because PushObject would save the count after each one. If data
// were that same record, a saved 5 would become 1 after the first cup and end the loop.
void HotChocoStorage::Init(const CafeMachineData& data) {
  objectStack.clear();
  ObjectData* definition = TargetObjectData();
  if (definition && data.HotChocoStorageCount() > 0) {
    // With 5 saved and 3 places, 3 cups are made. An unset place is skipped without using up a
    // cup.
    for (size_t index = 0; index < objectTransList.size() && GetObjectCount() < data.HotChocoStorageCount(); ++index) {
      Engine::Transform* place = objectTransList[index].Get();
      if (!place) continue;
      InteractionObjectBase* item = CreateItemAt(*definition, *place);
      if (!item) break;
      objectStack.emplace_back(item);
      UpdateWeight();
    }
  }
  InitPointer();
}

}  // namespace Tavrin
