/*
 * Keeps a stack of items lying on a list of places and mirrors its count into a saved record, an
 * indicator and a weight. Awake orders the places and reserves room; Init then sets up a storage
 * without a record, or InitByLoadData rebuilds the stock of a saved one. In play, PushObject and
 * PopObject change the stack first and then refresh the record, indicator and weight, which all
 * read the new count.
 */
#include "game/floor/Storage.h"

#include <algorithm>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Sprite.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/ListRecords.h"
#include "game/data/ObjectData.h"
#include "game/floor/ChocoPointer.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/flow/InGameDataManager.h"
#include "game/player/MiniChocoBundle.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {

constexpr int32_t kBundleSlots = 16;  ///< Parts a large bundle storage is weighed in.

/// The storage records of the scene's stage, or nullptr before the progress is loaded.
StorageListData* StageStorageList() {
  GameProgressData* progress = Readiness::SceneStageProgress();
  return progress ? &progress->GetStorageListData() : nullptr;
}

}  // namespace

Tavrin::ChocoPointer* Storage::ChocoPointer() const { return chocoPosUI.Get(); }
Tavrin::AnimationPlayer* Storage::AnimationPlayer() const { return animationPlayer.Get(); }

// Looks the definition up on first need and caches it; while it is still null, each call tries
// again.
ObjectData* Storage::TargetObjectData() {
  if (!targetObjectData) {
    if (InGameDataManager* data = ManagerTable::InGameDataManager())
      data->TryGetObjectData(targetData, targetObjectData);
  }
  return targetObjectData;
}

StorageData* Storage::MyData() const {
  if (recordList) return recordList->GetDataByIndex(recordPosition);
  return looseRecord;
}

// A record inside the stage's list is remembered by its position, because adding records can move
// the vector's elements and leave a pointer dangling. Another record is kept by pointer and has to
// outlive its use here. Null detaches the storage from its record.
void Storage::SetData(StorageData* data) {
  recordList = nullptr;
  recordPosition = -1;
  looseRecord = nullptr;
  if (!data) return;
  if (StorageListData* list = StageStorageList()) {
    std::vector<StorageData>& records = list->DataList();
    // std::less orders unrelated pointers too, which the plain < operator does not guarantee for a
    // record outside the vector.
    const std::less<const StorageData*> before;
    if (!records.empty() && !before(data, records.data()) && before(data, records.data() + records.size())) {
      recordList = list;
      recordPosition = static_cast<int32_t>(data - records.data());
      return;
    }
  }
  looseRecord = data;
}

void Storage::Awake() {
  if (sortByHeight) {
    // The lowest places come first, so the stack grows upwards. The stable sort keeps the authored
    // order among places of equal height.
    std::stable_sort(objectTransList.begin(), objectTransList.end(), [](const auto& a, const auto& b) {
      // Missing places go last.
      if (!a || !b) return static_cast<bool>(a) && !b;
      return a->LocalPosition().y < b->LocalPosition().y;
    });
  }
  objectStack.reserve(objectTransList.size());  // Pushes in play do not allocate.
  // Items are parented here on their way in and while they lie here: room for twice the places.
  GetTransform().ReserveChildren(GetTransform().ChildCount() + 2 * objectTransList.size());
  if (Tavrin::ChocoPointer* pointer = chocoPosUI.Get()) pointer->GetGameObject().SetActive(objectStack.empty());
}

void Storage::Init(int32_t index, bool isSave) {
  objectStack.clear();
  if (ObjectData* definition = TargetObjectData(); definition && isInitList) {
    for (const auto& place : objectTransList) {
      if (!place) continue;
      InteractionObjectBase* item = CreateItemAt(*definition, *place);
      // A missing pool or template would fail the same way at the next place, so the loop stops
      // after one logged error.
      if (!item) break;
      PushObject(item);
    }
  }
  // Comes after the filling, so the new record starts with the stock just created.
  if (!MyData() && isSave) {
    if (StorageListData* list = StageStorageList()) {
      StorageData record;
      record.Init(index, GetObjectCount());
      list->AddData(record);
      SetData(&list->DataList().back());
      DebugManagement::WriteDebug("{0}", GetGameObject().Name());
    } else {
      Engine::Log::Error("Storage {0}: no stage progress is loaded to keep its stock in", GetGameObject().Name());
    }
  }
  if (Const::Choco::IsMachine(targetData) && GetObjectCount() < MiniChocoBundle::Size()) {
    if (Tavrin::AnimationPlayer* animation = animationPlayer.Get()) {
      animation->Play(Const::AnimationKey::MachineFill, false);
    }
  }
  InitPointer();
}

void Storage::InitByLoadData(StorageData& data) {
  SetData(&data);
  DebugManagement::WriteDebug("ProductionCount {0}", data.ProductionCount());
  ObjectData* definition = TargetObjectData();
  if (definition && data.ProductionCount() > 0) {
    int32_t created = 0;
    for (size_t index = 0; index < objectTransList.size() && created < data.ProductionCount(); ++index) {
      Engine::Transform* place = objectTransList[index].Get();
      if (!place) continue;
      InteractionObjectBase* item = CreateItemAt(*definition, *place);
      if (!item) break;
      item->GetTransform().SetPosition(place->Position());
      // Bypasses PushObject, which would write the running count into the record that bounds this
      // loop: with 5 saved, it would read 1 after the first item and the loop would end there.
      objectStack.emplace_back(item);
      UpdateWeight();
      ++created;
    }
  }
  InitPointer();
}

bool Storage::PushObject(InteractionObjectBase* item) {
  if (!item) return false;
  // A maximum of 0 means no limit here, although IsFull reports such a storage as full.
  if (GetMaxCount() > 0 && GetObjectCount() >= GetMaxCount()) return false;
  objectStack.emplace_back(item);
  WriteCount();
  FillPointer();
  UpdateWeight();
  return true;
}

InteractionObjectBase* Storage::PopObject() {
  if (objectStack.empty()) return nullptr;
  InteractionObjectBase* item = objectStack.back().Get();
  objectStack.pop_back();
  if (item) WriteCount();
  FillPointer();
  UpdateWeight();
  return item;
}

bool Storage::IsFull() const { return GetObjectCount() >= GetMaxCount(); }

InteractionObjectBase* Storage::GetPeek() const { return objectStack.empty() ? nullptr : objectStack.back().Get(); }

Engine::Transform* Storage::GetFirstTrans() const {
  return objectTransList.empty() ? nullptr : objectTransList.front().Get();
}

Engine::Transform* Storage::GetTargetTrans() const {
  if (objectTransList.empty()) return nullptr;
  // The next free place, or the last one when full: with 12 places, 5 items give index 5 and 12
  // items give 11.
  const int32_t index = Engine::Mathf::Clamp(GetObjectCount(), 0, GetMaxCount() - 1);
  return objectTransList[static_cast<size_t>(index)].Get();
}

Engine::Vector3 Storage::GetTargetPos() const {
  // The place of the top item, not the next free one, so 5 items give index 4. An empty storage
  // gives the first place.
  const int32_t index = std::max(GetObjectCount() - 1, 0);
  if (index >= GetMaxCount()) return Engine::Vector3::Zero();
  const Engine::Transform* place = objectTransList[static_cast<size_t>(index)].Get();
  return place ? place->Position() : Engine::Vector3::Zero();
}

// Uses the same place as GetTargetPos, but the angles are local while that position is in world
// space.
Engine::Vector3 Storage::GetTargetRot() const {
  const int32_t index = std::max(GetObjectCount() - 1, 0);
  if (index >= GetMaxCount()) return Engine::Vector3::Zero();
  const Engine::Transform* place = objectTransList[static_cast<size_t>(index)].Get();
  return place ? place->LocalEulerAngles() : Engine::Vector3::Zero();
}

// Adds or removes one served mark, never going below 0. Each mark raises the weight by 100.
void Storage::UpdateWeight(bool isWorking) {
  servedMarks = isWorking ? Engine::Mathf::SaturatingAdd(servedMarks, 1) : std::max(0, servedMarks - 1);
  UpdateWeight();
}

void Storage::UpdateWeight() {
  const int32_t places = GetMaxCount();
  const int32_t items = GetObjectCount();
  int32_t slots = places;
  int32_t filled = items;
  if (Const::MiniChocoes::IsMiniChoco(targetData) && places > kBundleSlots) {
    // Large bundle storages count sixteenths; smaller ones their places, so they too read as full.
    slots = kBundleSlots;
    // With 32 places a sixteenth is 2 items, so 10 items fill 5 slots and leave 11 free.
    filled = items / (places / kBundleSlots);
  }
  const int32_t free = slots - filled;
  // The weight falls as the storage fills and then jumps to 1000 when it is full. With 12 places,
  // 9 items and one mark it is 3 + 100 = 103.
  const int32_t base = free <= 0 ? 1000 : free;
  // The product is taken in 64 bits and capped, since 100 times a large mark count would overflow
  // 32 bits.
  weight = Engine::Mathf::SaturatingAdd(base, static_cast<int32_t>(std::min<int64_t>(100LL * servedMarks, INT32_MAX)));
}

InteractionObjectBase* Storage::CreateItemAt(const ObjectData& definition, Engine::Transform& place) {
  ObjectPool* pool = ManagerTable::ObjectPool();
  const Engine::Template* source = App().Templates().Find(definition.Template());
  if (!pool || !source) {
    Engine::Log::Error("Storage {0}: cannot create {1} items (no {2})", GetGameObject().Name(), definition.Template(),
                       pool ? "item template of that name" : "object pool");
    return nullptr;
  }
  Engine::GameObject& object = pool->CreateObject(definition.Template(), *source, place.Position(), place.Rotation());
  object.GetTransform().SetParent(&GetTransform(), true);
  // Set after parenting, so the scale is relative to this storage and replaces whatever the pooled
  // object had.
  object.GetTransform().SetLocalScale(Engine::Vector3::One());
  auto* item = object.GetComponent<InteractionObjectBase>();
  if (!item) {
    Engine::Log::Error("Storage {0}: the template {1} has no InteractionObjectBase", GetGameObject().Name(),
                       definition.Template());
    // Goes back to the pool so that no unusable object stays under the storage; the caller gets
    // nullptr.
    pool->DestroyObject(definition.Template(), object);
  }
  return item;
}

void Storage::InitPointer() {
  Tavrin::ChocoPointer* pointer = chocoPosUI.Get();
  if (!pointer) return;
  pointer->GetGameObject().SetActive(objectStack.empty());
  // Reads the cached field, which Init and InitByLoadData have already tried to fill through
  // TargetObjectData. Without a definition the indicator gets an empty sprite.
  const ObjectData* definition = targetObjectData;
  pointer->Init(definition ? Engine::Sprite::Texture(definition->sprite()) : Engine::Sprite{}, GetObjectCount(),
                GetMaxCount());
}

void Storage::WriteCount() {
  if (StorageData* record = MyData()) record->UpdateData(GetObjectCount());
}

void Storage::FillPointer() {
  if (Tavrin::ChocoPointer* pointer = chocoPosUI.Get()) pointer->Fill(GetObjectCount(), GetMaxCount());
}

}  // namespace Tavrin
