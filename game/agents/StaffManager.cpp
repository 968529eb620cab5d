/*
 * Hires, upgrades and fires the stage's staff and restores the saved production staff. StartUp
 * waits for the flow and the scene data, places the vendors, restores the levels and only then
 * hires the saved number of agents. Every hire passes through CreateStaff, AddStaff and
 * ApplyLevels, so an agent comes from the pool, joins the list of its key and takes on that key's
 * current levels. The lists and both level maps are keyed by staff key, and changes are written to
 * the stage's StaffData when there is one.
 */
#include "game/agents/StaffManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/agents/HFSMBase.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/VendorAI.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/PlayData.h"
#include "game/data/RestoredValue.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/Shelf.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

using Data::PlayData;

void StaffManager::Start() { StartRoutine(StartUp()); }

Engine::Routine StaffManager::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsFlowReady);
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  // Vendors do not depend on the saved record, so they are placed before it is read.
  PlaceVendors();

  const StaffData* record = StaffRecord();
  // Relies on the StaffRecord call just above, which fills stageProgress.
  const std::string key = stageProgress ? stageProgress->RecordKey(Const::SaveDataKey::StaffData) : std::string();
  // Restored numbers are limited to the present configuration: a saved level 9 with a maximum of 5
  // becomes 5. Without a record the levels and the count are 0.
  const int32_t speedLevel =
      record ? ClampRestored(record->MoveSpeedLevel(), 0, PlayData::AbilityData::AiUpgradeMoveSpeedMaxLevel(), key,
                             "moveSpeedLevel")
             : 0;
  const int32_t capacityLevel =
      record ? ClampRestored(record->CapacityLevel(), 0, PlayData::AbilityData::AiUpgradeStackMaxLevel(), key,
                             "capacityLevel")
             : 0;
  // Levels must be known before the hires below, since ApplyLevels reads them and AddStaff fills
  // in 0 only where a level is missing.
  SetLevel(moveSpeedLevelDic, Const::StaffKey::Production, speedLevel);
  SetLevel(capacityLevelDic, Const::StaffKey::Production, capacityLevel);

  const int32_t count =
      record ? ClampRestored(record->Count(), 0, PlayData::AbilityData::HireStaffMaxCount(), key, "count") : 0;
  DebugManagement::WriteDebug("Init By Load Data : Staff Count = {0}", count);
  // Passing false keeps the restore from writing to the record it reads; otherwise a saved count
  // of 3 would be overwritten with 1 at the first hire.
  for (int32_t i = 0; i < count; ++i) HireStaff(Const::StaffKey::Production, false);
  isInitEnd = true;
}

// Hires one vendor per wait point. An entry whose transform is gone still gets its vendor, at the
// roster's own position.
void StaffManager::PlaceVendors() {
  InGameDataManager* data = ManagerTable::InGameDataManager();
  for (const auto& entry : vendorWaitPointList) {
    Engine::Transform* waitPoint = entry.value.Get();
    const Engine::Vector3 position = waitPoint ? waitPoint->Position() : GetTransform().Position();
    auto* vendor =
        dynamic_cast<VendorAI*>(HireStaff(Const::StaffKey::Vendor, position, Engine::Quaternion::Identity()));
    if (!vendor) continue;
    // Init gives the vendor its kind, wait point and shelves before it starts to move; without a
    // data manager the shelf list is empty.
    vendor->Init(entry.key, waitPoint, data ? data->GetTypeShelfList(entry.key) : std::vector<Shelf*>{});
    vendor->ForceChangeState(Const::StateType::Move, false);
  }
}

HFSMBase* StaffManager::HireStaff(std::string_view key, bool isSaveHire) {
  // The count is taken before the new agent is added, so the first hire gets spot 0 and the second
  // spot 1.
  HFSMBase* staff = CreateStaff(key, SpawnPosition(GetStaffCount(key)), Engine::Quaternion::Identity());
  if (!staff) return nullptr;
  AddStaff(*staff, key, isSaveHire);
  ApplyLevels(*staff, key);
  staff->ForceChangeState(Const::StateType::Move, false);
  return staff;
}

// Hires at a given place and plays the effect, but leaves the state alone: the caller has to start
// the agent, as PlaceVendors and TestHire do.
HFSMBase* StaffManager::HireStaff(std::string_view key, Engine::Vector3 pos, Engine::Quaternion rot) {
  HFSMBase* staff = CreateStaff(key, pos, rot);
  if (!staff) return nullptr;
  AddStaff(*staff, key, true);
  ApplyLevels(*staff, key);
  PlayLevelUpEffect(*staff);
  return staff;
}

// Takes an agent from the pool without listing it. Returns null, with an error logged, when the
// template, the pool or the agent component is missing.
HFSMBase* StaffManager::CreateStaff(std::string_view key, Engine::Vector3 pos, Engine::Quaternion rot) {
  const auto entry =
      std::find_if(staffTemplate.begin(), staffTemplate.end(),
                   [key](const KeyValuePair<const Engine::Template*>& pair) { return pair.Key() == key; });
  if (entry == staffTemplate.end() || !entry->Value()) {
    Engine::Log::Error("Staff template {0} is not found", key);
    return nullptr;
  }
  ObjectPool* pool = ManagerTable::ObjectPool();
  if (!pool) {
    Engine::Log::Error("Staff {0} cannot be hired: the stage has no object pool", key);
    return nullptr;
  }
  Engine::GameObject& object = pool->CreateObject(key, *entry->Value(), pos, rot);
  auto* staff = object.GetComponent<HFSMBase>();
  if (!staff) {
    Engine::Log::Error("Staff template {0} has no agent component", key);
    // The object was already taken from the pool, so it is handed back before null is returned.
    pool->DestroyObject(key, object);
  }
  return staff;
}

void StaffManager::AddStaff(HFSMBase& staff, std::string_view key, bool isSaveHire) {
  std::vector<Engine::Ref<HFSMBase>>* list = FindList(key);
  if (list) {
    list->emplace_back(staff);
  } else {
    staffDic.emplace_back(std::string(key), std::vector<Engine::Ref<HFSMBase>>{Engine::Ref<HFSMBase>(staff)});
    // list was null here, so it is pointed at the new entry; the saved count below reads its size.
    list = &staffDic.back().second;
    // A level that is already known survives the first hire, which is how restored levels reach
    // the agents.
    if (!FindLevel(moveSpeedLevelDic, key)) SetLevel(moveSpeedLevelDic, key, 0);
    if (!FindLevel(capacityLevelDic, key)) SetLevel(capacityLevelDic, key, 0);
  }
  // Only production staff are counted in the record. The size already includes the new agent.
  if (key == Const::StaffKey::Production && isSaveHire) {
    if (StaffData* record = StaffRecord()) record->UpdateStaffCount(static_cast<int32_t>(list->size()));
  }
}

void StaffManager::ApplyLevels(HFSMBase& staff, std::string_view key) const {
  const int32_t* speed = FindLevel(moveSpeedLevelDic, key);
  const int32_t* capacity = FindLevel(capacityLevelDic, key);
  staff.SetMoveSpeedByLevel(speed ? *speed : 0);
  staff.SetCapacityByLevel(capacity ? *capacity : 0);
}

void StaffManager::PlayLevelUpEffect(HFSMBase& staff) const {
  if (EffectManager* effects = ManagerTable::EffectManager())
    effects->PlayEffect(EffectType::AILevelUp, staff.GetTransform());
}

Engine::Vector3 StaffManager::SpawnPosition(int32_t n) const {
  if (productionStaffSpawnPosList.empty()) return GetTransform().Position();
  const int32_t last = static_cast<int32_t>(productionStaffSpawnPosList.size()) - 1;
  // Hires beyond the last spot share it: with three spots, n = 5 uses spot 2.
  const Engine::Transform* spot = productionStaffSpawnPosList[static_cast<size_t>(std::clamp(n, 0, last))].Get();
  return spot ? spot->Position() : GetTransform().Position();
}

// Lets go of the agent hired last. Its entry is removed even when the agent no longer exists, and
// an unknown or empty key does nothing.
void StaffManager::FireStaff(std::string_view key) {
  std::vector<Engine::Ref<HFSMBase>>* list = FindList(key);
  if (!list || list->empty()) return;
  HFSMBase* staff = list->back().Get();
  list->pop_back();
  if (!staff) return;
  // The agent is wound down before it goes back to the pool, where its object may be reused;
  // production staff have their own Dismiss for this.
  if (auto* production = dynamic_cast<ProductionAI*>(staff)) {
    production->Dismiss();
  } else {
    staff->ForceChangeState(Const::StateType::Wait, true);
  }
  if (ObjectPool* pool = ManagerTable::ObjectPool()) {
    pool->DestroyObject(key, staff->GetGameObject());
  } else {
    App().Destroy(staff->GetGameObject());
  }
}

int32_t StaffManager::GetStaffCount(std::string_view key) const {
  const std::vector<Engine::Ref<HFSMBase>>* list = FindList(key);
  return list ? static_cast<int32_t>(list->size()) : 0;
}

// Stays true after the last agent is fired, because FireStaff leaves the empty list in place.
bool StaffManager::HasStaff(std::string_view key) const { return FindList(key) != nullptr; }

HFSMBase* StaffManager::GetWaitStaff(std::string_view) const { return nullptr; }

// Skips agents that no longer exist, so the result can be shorter than GetStaffCount says.
std::vector<HFSMBase*> StaffManager::GetStaffList(std::string_view key) const {
  std::vector<HFSMBase*> staff;
  if (const std::vector<Engine::Ref<HFSMBase>>* list = FindList(key)) {
    for (const auto& entry : *list) {
      if (HFSMBase* agent = entry.Get()) staff.push_back(agent);
    }
  }
  return staff;
}

const std::vector<Engine::Ref<HFSMBase>>& StaffManager::StaffOf(std::string_view key) const {
  // The shared empty list gives unknown keys something to refer to. A returned reference should
  // not be kept across hires, since a new key can move the lists.
  static const std::vector<Engine::Ref<HFSMBase>> none;
  const std::vector<Engine::Ref<HFSMBase>>* list = FindList(key);
  return list ? *list : none;
}

void StaffManager::LevelUpMoveSpeedStaff(std::string_view staffKey) {
  const int32_t* current = FindLevel(moveSpeedLevelDic, staffKey);
  const int32_t level = Engine::Mathf::SaturatingAdd(current ? *current : 1, 1);
  // The new level is stored before it is applied, so later hires start with it too. SaturatingAdd
  // stops at the largest value instead of overflowing.
  SetLevel(moveSpeedLevelDic, staffKey, level);
  for (HFSMBase* staff : GetStaffList(staffKey)) {
    staff->SetMoveSpeedByLevel(level);
    PlayLevelUpEffect(*staff);
  }
  if (StaffData* record = StaffRecord()) record->UpdateSpeedLevel(level);
}

void StaffManager::LevelUpCapacityStaff(std::string_view staffKey) {
  const int32_t* current = FindLevel(capacityLevelDic, staffKey);
  const int32_t level = Engine::Mathf::SaturatingAdd(current ? *current : 1, 1);
  SetLevel(capacityLevelDic, staffKey, level);
  for (HFSMBase* staff : GetStaffList(staffKey)) {
    staff->SetCapacityByLevel(level);
    PlayLevelUpEffect(*staff);
  }
  if (StaffData* record = StaffRecord()) record->UpdateCapacityLevle(level);
}

// -1 means that no level is known for the key, which differs from a known level 0.
int32_t StaffManager::GetStaffMoveSpeedLevel(std::string_view key) const {
  const int32_t* level = FindLevel(moveSpeedLevelDic, key);
  return level ? *level : -1;
}

int32_t StaffManager::GetStaffCapacityLevel(std::string_view key) const {
  const int32_t* level = FindLevel(capacityLevelDic, key);
  return level ? *level : -1;
}

// Puts known levels back to 1, on the key and its present agents; a stat without a level stays
// unknown.
void StaffManager::ResetStat(std::string_view staffKey) {
  const bool hasSpeed = FindLevel(moveSpeedLevelDic, staffKey) != nullptr;
  const bool hasCapacity = FindLevel(capacityLevelDic, staffKey) != nullptr;
  if (hasSpeed) SetLevel(moveSpeedLevelDic, staffKey, 1);
  if (hasCapacity) SetLevel(capacityLevelDic, staffKey, 1);
  for (HFSMBase* staff : GetStaffList(staffKey)) {
    if (hasSpeed) staff->SetMoveSpeedByLevel(1);
    if (hasCapacity) staff->SetCapacityByLevel(1);
  }
}

void StaffManager::TestHire() {
  if (HFSMBase* staff = HireStaff(Const::StaffKey::Production, SpawnPosition(0), Engine::Quaternion::Identity())) {
    staff->ChangeState(Const::StateType::Move);
  }
}

void StaffManager::Test() { LevelUpMoveSpeedStaff(Const::StaffKey::Production); }

// Null means the key has never had an agent. The pointer is valid only until staffDic grows.
std::vector<Engine::Ref<HFSMBase>>* StaffManager::FindList(std::string_view key) {
  for (auto& [listKey, list] : staffDic) {
    if (listKey == key) return &list;
  }
  return nullptr;
}

const std::vector<Engine::Ref<HFSMBase>>* StaffManager::FindList(std::string_view key) const {
  for (const auto& [listKey, list] : staffDic) {
    if (listKey == key) return &list;
  }
  return nullptr;
}

int32_t* StaffManager::FindLevel(LevelMap& levels, std::string_view key) {
  for (auto& [levelKey, level] : levels) {
    if (levelKey == key) return &level;
  }
  return nullptr;
}

const int32_t* StaffManager::FindLevel(const LevelMap& levels, std::string_view key) {
  for (const auto& [levelKey, level] : levels) {
    if (levelKey == key) return &level;
  }
  return nullptr;
}

// Overwrites a known level or appends a new one, so each key appears once in the map.
void StaffManager::SetLevel(LevelMap& levels, std::string_view key, int32_t level) {
  if (int32_t* known = FindLevel(levels, key)) {
    *known = level;
    return;
  }
  levels.emplace_back(std::string(key), level);
}

StaffData* StaffManager::StaffRecord() {
  // Looked up on first use and then kept; while it is null, each call tries again. Callers must
  // handle a null record.
  if (!stageProgress) stageProgress = Readiness::SceneStageProgress();
  return stageProgress ? &stageProgress->GetStaffData() : nullptr;
}

}  // namespace Tavrin
