#include "game/cafe/CafeMachineStorage.h"

#include <cassert>

#include "engine/core/GameObject.h"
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
  assert(chocoPosUI && "CafeMachineStorage needs its pointer");
  if (Tavrin::ChocoPointer* pointer = ChocoPointer()) pointer->GetGameObject().SetActive(objectStack.empty());
}

void CafeMachineStorage::Init(int32_t index, bool) { Storage::Init(index, true); }

bool CafeMachineStorage::PushObject(InteractionObjectBase* item) {
  if (!item) return false;
  objectStack.emplace_back(item);
  AfterCountChange();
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
  if (isMachine) {
    if (CafeMachineData* record = RunningMachineRecord()) record->UpdateCafeMachineStorageCount(GetObjectCount());
  }
  UpdateWeight();
}

void CafeMachineStorage::StackRestored(const ObjectData& definition, int32_t count, float step, bool local) {
  Engine::Transform* first = GetFirstTrans();
  for (size_t index = 0; index < objectTransList.size() && GetObjectCount() < count; ++index) {
    Engine::Transform* place = objectTransList[index].Get();
    if (!place || !first) continue;
    InteractionObjectBase* item = CreateItemAt(definition, *place);
    if (!item) break;
    objectStack.emplace_back(item);
    Engine::Transform& transform = item->GetTransform();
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
    StackRestored(*definition, data.ProductionCount(), ItemMeshHeight(App(), *definition), true);
  }
  InitPointer();
}

void CafeMachineStorage::AddCallBack(std::function<void(int32_t)> action) { pushCallback.push_back(std::move(action)); }

}  // namespace Tavrin
