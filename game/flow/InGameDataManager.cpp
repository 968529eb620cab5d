#include "game/flow/InGameDataManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/agents/CafeCupSource.h"
#include "game/agents/DestinationData.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/data/GameContent.h"
#include "game/data/GameProgressData.h"
#include "game/flow/InGameFlowManager.h"
#include "game/floor/Counter.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

void InGameDataManager::Start() { StartRoutine(StartUp()); }

Engine::Routine InGameDataManager::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsGlobalDataLoaded);
  gameProgressData = GlobalManagerTable::GlobalDataManager()->GameProgressData();
  LoadDefinitions();
  counterArray = App().FindObjectsOfType<Counter>(true);
  for (Shelf* shelf : App().FindObjectsOfType<Shelf>(true)) {
    const bool known = std::any_of(shelfDic.begin(), shelfDic.end(),
                                   [shelf](const auto& entry) { return entry.first == shelf->TargetData(); });
    if (!known) shelfDic.emplace_back(shelf->TargetData(), shelf);
  }
  isInitEnd = true;
}

void InGameDataManager::LoadDefinitions() {
  const GameContent* content = App().Services().Find<GameContent>();
  if (!content) {
    Engine::Log::Error("No game content is loaded: the stage has no item or agent definitions");
    return;
  }
  for (const ObjectData& definition : content->objectDatas) {
    const bool known = std::any_of(objectDatas.begin(), objectDatas.end(),
                                   [&](const auto& entry) { return entry.first == definition.Type(); });
    if (known) continue;
    objectDatas.emplace_back(definition.Type(), definition);
    DebugManagement::WriteDebug("Load Data {0}", ToString(definition.Type()));
  }
  // Tables get their definition once the list has stopped growing (stable addresses).
  for (const auto& table : tables) {
    if (!table) continue;
    ObjectData* definition = nullptr;
    if (TryGetObjectData(table->TargetData(), definition)) table->SetTargetConfigData(definition);
  }
  for (const ScriptableAIData& definition : content->aiDatas) {
    aiDatas.emplace_back(std::string(ToString(definition.StaffType())), definition);
    DebugManagement::WriteDebug("Load Data {0}", ToString(definition.StaffType()));
  }
}

bool InGameDataManager::TryGetObjectData(ChocoType key, ObjectData*& data) {
  for (auto& [type, definition] : objectDatas) {
    if (type == key) {
      data = &definition;
      return true;
    }
  }
  data = nullptr;
  return false;
}

bool InGameDataManager::TryGetScriptableAIData(std::string_view key, ScriptableAIData*& data) {
  for (auto& [name, definition] : aiDatas) {
    if (name == key) {
      data = &definition;
      return true;
    }
  }
  data = nullptr;
  return false;
}

template <typename Matches>
bool InGameDataManager::TryGetTableWhere(Matches&& matches, Table*& table) {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const int32_t openedIndex = flow ? flow->OpenedTableIndex() : -1;
  for (const auto& entry : tables) {
    Table* candidate = entry.Get();
    if (!candidate || !matches(*candidate) || candidate->Index() > openedIndex) continue;
    const Tavrin::DestinationData* slots = candidate->GetDestinationData();
    if (!slots || !slots->CanUse()) continue;
    randomTableList.push_back(candidate);
  }
  if (randomTableList.empty()) {
    table = nullptr;
    return false;
  }
  table = randomTableList[static_cast<size_t>(App().GetRandom().Range(0, static_cast<int32_t>(randomTableList.size())))];
  randomTableList.clear();
  return true;
}

bool InGameDataManager::TryGetTable(ChocoType targetType, Table*& table) {
  return TryGetTableWhere([targetType](const Table& candidate) { return candidate.TargetData() == targetType; }, table);
}

bool InGameDataManager::TryGetTable(int32_t index, Table*& table) {
  return TryGetTableWhere([index](const Table& candidate) { return candidate.Index() == index; }, table);
}

ObjectData* InGameDataManager::GetRandomData() {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const int32_t openedIndex = flow ? flow->OpenedTableIndex() : -1;
  std::vector<ObjectData*> candidates;
  for (int32_t index = 0; index <= openedIndex; ++index) {
    Table* table = nullptr;
    ObjectData* definition = nullptr;
    if (TryGetTable(index, table) && TryGetObjectData(table->TargetData(), definition)) candidates.push_back(definition);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(App().GetRandom().Range(0, static_cast<int32_t>(candidates.size())))];
}

namespace {

/// Opened by the unlock order and showing; a table without a visible part (the cafe machine's
/// place) counts while its object is active.
bool IsOpenForStaff(const Table& table, int32_t openedIndex) {
  return table.Index() <= openedIndex && table.GetGameObject().ActiveInHierarchy() &&
         (table.IsOpened() || !table.parentObject);
}

/// Items the production staff other than asking are bringing to table.
int32_t ItemsOnTheirWay(const Table& table, const ProductionAI* asking) {
  const StaffManager* roster = ManagerTable::StaffManager();
  if (!roster) return 0;
  int32_t items = 0;
  for (const auto& entry : roster->StaffOf(Const::StaffKey::Production)) {
    const auto* staff = dynamic_cast<const ProductionAI*>(entry.Get());
    if (staff && staff != asking && staff->TargetTable() == &table) items += staff->PendingItems();
  }
  return items;
}

}  // namespace

bool InGameDataManager::GoodsToBeHad(const Table& table) {
  if (table.TargetData() == ChocoType::HotChocoCup) {
    const CafeCupSource* cafe = FindCafeCupSource(App());
    const Storage* cups = cafe ? cafe->ShelfStorage() : nullptr;
    return cafe && ((cups && cups->GetObjectCount() > 0) || cafe->CupsComing());
  }
  const Shelf* shelf = GetShelfByTargetData(table.TargetData());
  return shelf && shelf->GetObjectCount() > 0;
}

Table* InGameDataManager::GetMinWeightTable(const ProductionAI* asking, ChocoType kind) {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const int32_t openedIndex = flow ? flow->OpenedTableIndex() : -1;
  const bool carrying = asking && asking->IsCarrying();
  Table* chosen = nullptr;
  int64_t chosenFilled = 0;
  int64_t chosenPlaces = 1;
  for (const auto& entry : tables) {
    Table* candidate = entry.Get();
    const Storage* goods = candidate ? candidate->storage.Get() : nullptr;
    if (!goods || goods->GetMaxCount() <= 0 || goods->IsFull() || !IsOpenForStaff(*candidate, openedIndex)) continue;
    if (kind != ChocoType::MAX && candidate->TargetData() != kind) continue;
    const int64_t places = goods->GetMaxCount();
    const int64_t filled = static_cast<int64_t>(goods->GetObjectCount()) + ItemsOnTheirWay(*candidate, asking);
    if (filled >= places) continue;
    // filled / places below the chosen one's, without division.
    if (chosen && filled * chosenPlaces >= chosenFilled * places) continue;
    if (!carrying && !GoodsToBeHad(*candidate)) continue;
    chosen = candidate;
    chosenFilled = filled;
    chosenPlaces = places;
  }
  return chosen;
}

Counter* InGameDataManager::GetCounterByType(CounterType counterType) {
  for (Counter* counter : counterArray) {
    if (counter->Type() == counterType) return counter;
  }
  return nullptr;
}

Shelf* InGameDataManager::GetShelfByTargetData(ChocoType chocoType) {
  ChocoType key = chocoType;
  if (Const::MiniChocoes::IsMiniDulcettKey(chocoType)) {
    key = ChocoType::MiniChoco_Dulcett;
  } else if (Const::MiniChocoes::IsMiniBrolaKey(chocoType)) {
    key = ChocoType::MiniChoco_Brola;
  }
  for (const auto& [type, shelf] : shelfDic) {
    if (type == key) return shelf;
  }
  return nullptr;
}

std::vector<Shelf*> InGameDataManager::GetTypeShelfList(VendorType type) const {
  std::vector<Shelf*> shelves;
  for (const auto& [kind, shelf] : shelfDic) {
    const bool matches =
        type == VendorType::Brolas ? Const::Choco::IsBrolas(kind) : Const::Choco::IsDulcett(kind);
    if (matches) shelves.push_back(shelf);
  }
  return shelves;
}

void InGameDataManager::OpenTableByIndex(int32_t index) {
  for (const auto& entry : tables) {
    Table* table = entry.Get();
    if (!table || table->Index() != index) continue;
    table->Open();
    OpenShelf(table->TargetData(), table->Index());
  }
}

void InGameDataManager::OpenTableBySaveData(StorageData& data) {
  for (const auto& entry : tables) {
    Table* table = entry.Get();
    if (!table || table->Index() != data.Index()) continue;
    table->OpenBySaveData(data);
    OpenShelf(table->TargetData(), table->Index());
  }
}

void InGameDataManager::OpenShelf(ChocoType type, int32_t index) {
  for (const auto& [kind, shelf] : shelfDic) {
    if (kind != type) continue;
    shelf->Init(index, false);
    shelf->GetGameObject().SetActive(true);
    return;
  }
}

void InGameDataManager::SaveProgress() {
  if (InGameFlowManager* flow = ManagerTable::InGameFlowManager()) flow->UpdatePlayerInfo();
  if (GlobalDataManager* data = GlobalManagerTable::GlobalDataManager()) data->SaveAll();
}

void InGameDataManager::OnApplicationPause(bool paused) {
  if (!isSavingMode) return;
  if (paused) {
    isSaved = true;
    SaveProgress();
  } else {
    isSaved = false;
  }
}

void InGameDataManager::OnApplicationQuit() {
  if (isSavingMode && !isSaved) SaveProgress();
}

}  // namespace Tavrin
