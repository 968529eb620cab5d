/*
 * Keeps the fed chocolates as a stack, last in and first out, and keeps the saved count, the empty
 * pointer and the weight in step with it. Pushes and pops both end in AfterCountChange, whereas a
 * restore fills objectStack directly and refreshes the pointer itself at the end. inRun is added
 * to the machine's saved count, so a chocolate popped for a run stays on record until CountInRun
 * takes it off.
 */
#include "game/cafe/CafeMachineStorage.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/cafe/CafeStorageSupport.h"
#include "game/data/ListRecords.h"
#include "game/data/ObjectData.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/ChocoPointer.h"
#include "game/floor/InteractionObjectBase.h"

namespace Tavrin {

namespace {
constexpr float RestoredStackStep = 0.2f;  ///< Metres between restored machine chocolates.
}  // namespace

void CafeMachineStorage::Awake() {
  Storage::Awake();
  // Fed chocolates stack on above the places while the machine works: room for as many again.
  objectStack.reserve(2 * objectTransList.size());
  assert(chocoPosUI && "CafeMachineStorage needs its pointer");
  if (Tavrin::ChocoPointer* pointer = ChocoPointer()) pointer->GetGameObject().SetActive(objectStack.empty());
}

void CafeMachineStorage::Init(int32_t index, bool) { Storage::Init(index, true); }

bool CafeMachineStorage::PushObject(InteractionObjectBase* item) {
  if (!item) return false;
  objectStack.emplace_back(item);
  AfterCountChange();
  // The callbacks run after the count is saved and the pointer updated, so they see the storage in
  // its new state.
  for (const auto& action : pushCallback) {
    if (action) action(GetObjectCount());
  }
  return true;
}

InteractionObjectBase* CafeMachineStorage::PopObject() {
  if (objectStack.empty()) return nullptr;
  InteractionObjectBase* item = objectStack.back().Get();
  objectStack.pop_back();
  AfterCountChange();
  return item;
}

void CafeMachineStorage::AfterCountChange() {
  WriteCount();
  if (Tavrin::ChocoPointer* pointer = ChocoPointer()) pointer->GetGameObject().SetActive(objectStack.empty());
  WriteMachineCount();
  UpdateWeight();
}

void CafeMachineStorage::WriteMachineCount() {
  if (!isMachine) return;
  // With 4 chocolates waiting and 2 in a run, 6 is saved.
  if (CafeMachineData* record = RunningMachineRecord()) record->UpdateCafeMachineStorageCount(GetObjectCount() + inRun);
}

void CafeMachineStorage::CountInRun(int32_t change) {
  // Never drops below zero, so a surplus decrease cannot push the saved count under what is really
  // stacked.
  inRun = std::max(0, inRun + change);
  WriteMachineCount();
}

void CafeMachineStorage::StackRestored(const ObjectData& definition, int32_t count, float step, bool local) {
  Engine::Transform* first = GetFirstTrans();
  if (!first) return;
  if (count > MaxRestored) {
    Engine::Log::Error("{0}: the saved count of {1} chocolates is more than {2}; {2} are brought back",
                       GetGameObject().Name(), count, MaxRestored);
    count = MaxRestored;
  }
  // Each pass adds one item, so the loop ends at count; the break on a failed creation keeps it
  // from spinning forever.
  while (GetObjectCount() < count) {
    // Chocolates beyond the places stack on like fed ones.
    const size_t index = std::min(objectStack.size(), objectTransList.size() - 1);
    Engine::Transform* place = objectTransList[index].Get();
    if (!place) place = first;
    InteractionObjectBase* item = CreateItemAt(definition, *place);
    if (!item) break;
    objectStack.emplace_back(item);
    Engine::Transform& transform = item->GetTransform();
    // The new item is already counted, hence the - 1: with a step of 0.2 the first is raised by 0
    // and the third by 0.4.
    const float raise = step * static_cast<float>(GetObjectCount() - 1);
    if (local) {
      transform.SetLocalPosition(first->LocalPosition() + Engine::Vector3{0.0f, raise, 0.0f});
    } else {
      transform.SetPosition(first->Position() + Engine::Vector3{0.0f, raise, 0.0f});
    }
    transform.SetLocalScale(Engine::Vector3::One());
    transform.SetLocalRotation(first->LocalRotation());
    UpdateWeight();
  }
}

void CafeMachineStorage::InitByLoadData(const CafeMachineData& data) {
  objectStack.clear();
  if (ObjectData* definition = TargetObjectData(); definition && data.CafeMachineStorageCount() > 0) {
    StackRestored(*definition, data.CafeMachineStorageCount(), RestoredStackStep, false);
  }
  InitPointer();
}

void CafeMachineStorage::InitByLoadData(StorageData& data) {
  objectStack.clear();
  SetData(&data);
  if (ObjectData* definition = TargetObjectData(); definition && data.ProductionCount() > 0) {
    // The step is one item's mesh height, so each chocolate rests on the one below.
    StackRestored(*definition, data.ProductionCount(), ItemMeshHeight(App(), *definition), true);
  }
  InitPointer();
}

void CafeMachineStorage::AddCallBack(std::function<void(int32_t)> action) { pushCallback.push_back(std::move(action)); }

}  // namespace Tavrin
