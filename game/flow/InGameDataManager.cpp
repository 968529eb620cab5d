/*
 * Holds the stage's lookup lists and answers questions about them: which definition belongs to a
 * kind, which table a customer or a staff member should go to, which shelf or counter serves a
 * type. StartUp fills the lists once the global data is loaded and raises isInitEnd last.
 * Restoring opened tables matches the saved stock entries with the tables and opens the shelves
 * that go with them. Saving first has the flow manager update the player info, then hands over to
 * the global data manager.
 */
#include "game/flow/InGameDataManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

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

// The order matters: the progress must be set and counterArray filled before the counter records
// are checked, since with an empty array every saved record would count as unmatched and be
// dropped.
Engine::Routine InGameDataManager::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsGlobalDataLoaded);
  gameProgressData = GlobalManagerTable::GlobalDataManager()->GameProgressData();
  LoadDefinitions();
  counterArray = App().FindObjectsOfType<Counter>(true);
  DropUnmatchedCounterRecords();
  for (Shelf* shelf : App().FindObjectsOfType<Shelf>(true)) {
    // One shelf is kept per kind. If several shelves share a kind, the first one found is used and
    // the others are never returned by the lookups here.
    const bool known = std::any_of(shelfDic.begin(), shelfDic.end(),
                                   [shelf](const auto& entry) { return entry.first == shelf->TargetData(); });
    if (!known) shelfDic.emplace_back(shelf->TargetData(), shelf);
  }
  isInitEnd = true;
}

// Copies the content's definitions into this manager's own lists. Tables then receive pointers
// into objectDatas, so nothing may be added to that list afterwards without handing the pointers
// out again.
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
    // Keyed by the staff type's text, because callers look agents up by string. Repeated types are
    // not filtered here; the lookup returns the first match.
    aiDatas.emplace_back(std::string(ToString(definition.StaffType())), definition);
    DebugManagement::WriteDebug("Load Data {0}", ToString(definition.StaffType()));
  }
}

// On success data points into objectDatas rather than at a copy, so changes through it reach every
// user of that definition. On failure it is set to nullptr.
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
  // Shared search behind both TryGetTable overloads: gathers the matching tables that are unlocked
  // and have a usable slot, then draws one at random. Without a flow manager the opened index is
  // -1, so tables numbered from 0 up are all rejected.
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const int32_t openedIndex = flow ? flow->OpenedTableIndex() : -1;
  for (const auto& entry : tables) {
    Table* candidate = entry.Get();
    if (!candidate || !matches(*candidate) || candidate->Index() > openedIndex) continue;
    const Tavrin::DestinationData* slots = candidate->GetDestinationData();
    if (!slots || !slots->CanUse()) continue;
    randomTableList.push_back(candidate);
  }
  // randomTableList is a scratch member that must be empty between calls. Here nothing was added,
  // so only the successful path has to clear it.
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

// Picks the kind a customer will ask for. Each opened index with a usable table adds one entry, so
// a kind sold at two such indices is twice as likely as a kind sold at one. Returns nullptr when
// no opened table has a usable slot.
ObjectData* InGameDataManager::GetRandomData() {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const int32_t openedIndex = flow ? flow->OpenedTableIndex() : -1;
  // A kept list (cleared, never shrunk): a customer's choice allocates nothing once it has grown.
  randomDataList.clear();
  for (int32_t index = 0; index <= openedIndex; ++index) {
    Table* table = nullptr;
    ObjectData* definition = nullptr;
    // A table that is full or has no loaded definition adds nothing. With opened index 2 and only
    // tables 0 and 2 usable, the list holds two entries, one for each.
    if (TryGetTable(index, table) && TryGetObjectData(table->TargetData(), definition))
      randomDataList.push_back(definition);
  }
  if (randomDataList.empty()) return nullptr;
  return randomDataList[static_cast<size_t>(App().GetRandom().Range(0, static_cast<int32_t>(randomDataList.size())))];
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
    // The asking agent is left out so that its own load does not make the table it is already
    // heading for look fuller.
    if (staff && staff != asking && staff->TargetTable() == &table) items += staff->PendingItems();
  }
  return items;
}

/// Customers holding a spot at table (waiting for its goods or taking them).
int32_t CustomersAt(const Table& table) {
  const DestinationData* spots = table.GetDestinationData();
  if (!spots) return 0;
  int32_t customers = 0;
  for (const auto& spot : spots->destinations) {
    if (spot && spot->IsFull()) ++customers;
  }
  return customers;
}

}  // namespace

// Tells whether a trip for this table's goods can succeed. Cups come from the cafe, where cups
// still being made count as well as those in its storage; any other kind needs a shelf with at
// least one item, found through GetShelfByTargetData and therefore possibly the family's mini
// shelf.
bool InGameDataManager::GoodsToBeHad(const Table& table) {
  if (table.TargetData() == ChocoType::HotChocoCup) {
    const CafeCupSource* cafe = FindCafeCupSource(App());
    const Storage* cups = cafe ? cafe->ShelfStorage() : nullptr;
    return cafe && ((cups && cups->GetObjectCount() > 0) || cafe->CupsComing());
  }
  const Shelf* shelf = GetShelfByTargetData(table.TargetData());
  return shelf && shelf->GetObjectCount() > 0;
}

// Finds the table that needs goods most: the lowest filled share, counting items already on their
// way, then the most customers, then the earlier place in the list. Returns nullptr when every
// table is full, closed, of another kind or without goods to fetch. A null asking agent is treated
// as carrying nothing.
Table* InGameDataManager::GetMinWeightTable(const ProductionAI* asking, ChocoType kind) {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const int32_t openedIndex = flow ? flow->OpenedTableIndex() : -1;
  const bool carrying = asking && asking->IsCarrying();
  Table* chosen = nullptr;
  int64_t chosenFilled = 0;
  int64_t chosenPlaces = 1;
  int32_t chosenCustomers = 0;
  for (const auto& entry : tables) {
    Table* candidate = entry.Get();
    const Storage* goods = candidate ? candidate->storage.Get() : nullptr;
    if (!goods || goods->GetMaxCount() <= 0 || goods->IsFull() || !IsOpenForStaff(*candidate, openedIndex)) continue;
    // MAX stands for no restriction on the kind.
    if (kind != ChocoType::MAX && candidate->TargetData() != kind) continue;
    const int64_t places = goods->GetMaxCount();
    // Counting deliveries under way keeps several agents from serving the same gap. A table with 6
    // places, 4 items and 2 more coming counts as full and is skipped.
    const int64_t filled = static_cast<int64_t>(goods->GetObjectCount()) + ItemsOnTheirWay(*candidate, asking);
    if (filled >= places) continue;
    // filled / places below the chosen one's (without division), or as low with more customers.
    const int32_t customers = CustomersAt(*candidate);
    if (chosen) {
      // Both shares are scaled by the other's places, in 64 bits so the products cannot overflow.
      // With 3 of 10 chosen, a candidate at 2 of 5 gives 20 against 15 and is passed over as the
      // fuller one.
      const int64_t share = filled * chosenPlaces;
      const int64_t chosenShare = chosenFilled * places;
      if (share > chosenShare || (share == chosenShare && customers <= chosenCustomers)) continue;
    }
    // An agent that already carries items needs no source for them, so only one with empty hands
    // has to be sure that there is something to fetch.
    if (!carrying && !GoodsToBeHad(*candidate)) continue;
    chosen = candidate;
    chosenFilled = filled;
    chosenPlaces = places;
    chosenCustomers = customers;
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
  // A kind with a shelf of its own is fetched there; small and machine kinds without one come
  // from their family's mini shelf, which may hold a mix of them.
  const auto shelfOf = [this](ChocoType key) -> Shelf* {
    for (const auto& [type, shelf] : shelfDic) {
      if (type == key) return shelf;
    }
    return nullptr;
  };
  if (Shelf* own = shelfOf(chocoType)) return own;
  if (Const::MiniChocoes::IsMiniDulcettKey(chocoType)) return shelfOf(ChocoType::MiniChoco_Dulcett);
  if (Const::MiniChocoes::IsMiniBrolaKey(chocoType)) return shelfOf(ChocoType::MiniChoco_Brola);
  return nullptr;
}

std::vector<Shelf*> InGameDataManager::GetTypeShelfList(VendorType type) const {
  std::vector<Shelf*> shelves;
  for (const auto& [kind, shelf] : shelfDic) {
    // Every vendor type other than Brolas is answered with the Dulcett shelves.
    const bool matches =
        type == VendorType::Brolas ? Const::Choco::IsBrolas(kind) : Const::Choco::IsDulcett(kind);
    if (matches) shelves.push_back(shelf);
  }
  return shelves;
}

// Opens all tables with this index, not just the first, each together with the shelf of its kind.
void InGameDataManager::OpenTableByIndex(int32_t index) {
  for (const auto& entry : tables) {
    Table* table = entry.Get();
    if (!table || table->Index() != index) continue;
    table->Open();
    OpenShelf(table->TargetData(), table->Index());
  }
}

// Gives the record to one table only. Tables that already have a stock record are passed over, so
// two records with the same index go to two different tables. The record is passed by reference
// and should be an element of the progress list, not a temporary copy.
bool InGameDataManager::OpenTableBySaveData(StorageData& data) {
  for (const auto& entry : tables) {
    Table* table = entry.Get();
    if (!table || table->Index() != data.Index() || table->HasStockRecord()) continue;
    table->OpenBySaveData(data);
    OpenShelf(table->TargetData(), table->Index());
    return true;
  }
  return false;
}

// Brings the saved stock list and the opened tables into agreement. With one table for each index
// from 0 to 2, all opened, and records for 0, 1, 1 and 5, the second 1 and the 5 are dropped and
// table 2 opens with a new empty record. It does nothing before StartUp has set the progress.
void InGameDataManager::RestoreOpenedTables(int32_t openedTableIndex) {
  if (!gameProgressData) return;
  StorageListData& list = gameProgressData->GetStorageListData();
  std::vector<StorageData>& records = list.DataList();
  // Which entries find a table is settled before any storage holds a position in the list.
  std::vector<bool> claimed(tables.size(), false);
  std::vector<StorageData> kept;
  std::vector<int32_t> dropped;
  for (const StorageData& record : records) {
    bool found = false;
    for (size_t i = 0; i < tables.size() && !found; ++i) {
      const Table* table = tables[i].Get();
      found = table && !claimed[i] && table->Index() == record.Index() && table->Index() <= openedTableIndex &&
              !table->HasStockRecord();
      if (found) claimed[i] = true;
    }
    if (found) {
      kept.push_back(record);
    } else {
      dropped.push_back(record.Index());
    }
  }
  // The list is replaced before any table is opened, because opening hands out references to its
  // elements.
  records = std::move(kept);
  for (StorageData& record : records) OpenTableBySaveData(record);

  std::vector<std::string> openedEmpty;
  for (size_t i = 0; i < tables.size(); ++i) {
    Table* table = tables[i].Get();
    // The cafe machine's table keeps its stock in the machine record, not in this list.
    if (!table || claimed[i] || table->Index() > openedTableIndex || !table->GetDestinationData()) continue;
    if (table->HasStockRecord()) continue;
    StorageData empty;
    empty.Init(table->Index(), 0);
    // The record is added first so that the table is opened on the list's own entry, reached
    // through back(), and later stock changes are not made to the local copy.
    list.AddData(empty);
    table->OpenBySaveData(records.back());
    OpenShelf(table->TargetData(), table->Index());
    openedEmpty.push_back(table->GetGameObject().Name());
  }
  // A save that matches the stage exactly is the normal case and logs nothing.
  if (dropped.empty() && openedEmpty.empty()) return;
  std::vector<std::string> problems;
  if (!dropped.empty()) {
    problems.push_back(fmt::format("the stock entries of index {0} match no opened display table and are dropped",
                                   fmt::join(dropped, ", ")));
  }
  if (!openedEmpty.empty()) {
    problems.push_back(fmt::format("{0} had no stock entry and open empty", fmt::join(openedEmpty, ", ")));
  }
  Engine::Log::Error("Saved {0}: {1}", gameProgressData->RecordKey(Const::SaveDataKey::StorageInfo),
                     fmt::join(problems, "; "));
}

// Keeps the first record of each counter type that the stage has. With counters A and B and
// records A, B, A, the last one is dropped. The saved list is rewritten only if something was
// dropped.
void InGameDataManager::DropUnmatchedCounterRecords() {
  if (!gameProgressData) return;
  std::vector<CounterData>& records = gameProgressData->GetCounterListData().DataList();
  std::vector<CounterData> kept;
  std::vector<int32_t> dropped;
  for (const CounterData& record : records) {
    const bool hasCounter = std::any_of(counterArray.begin(), counterArray.end(), [&](const Counter* counter) {
      return counter->Type() == record.CounterType();
    });
    const bool seen = std::any_of(kept.begin(), kept.end(), [&](const CounterData& other) {
      return other.CounterType() == record.CounterType();
    });
    if (hasCounter && !seen) {
      kept.push_back(record);
    } else {
      dropped.push_back(static_cast<int32_t>(record.CounterType()));
    }
  }
  if (dropped.empty()) return;
  records = std::move(kept);
  Engine::Log::Error(
      "Saved {0}: the entries of counter type {1} match no counter of the stage (or repeat one) "
      "and are dropped",
      gameProgressData->RecordKey(Const::SaveDataKey::CounterData), fmt::join(dropped, ", "));
}

// Looks for a shelf of exactly this kind; unlike GetShelfByTargetData it does not fall back to a
// mini shelf, so a kind without its own shelf opens nothing. The shelf gets its index before it is
// activated.
void InGameDataManager::OpenShelf(ChocoType type, int32_t index) {
  for (const auto& [kind, shelf] : shelfDic) {
    if (kind != type) continue;
    shelf->Init(index, false);
    shelf->GetGameObject().SetActive(true);
    return;
  }
}

// The player info is updated first so that it is part of what is written. A missing flow manager
// does not prevent the save; a missing data manager makes it return false.
bool InGameDataManager::SaveProgress() {
  if (InGameFlowManager* flow = ManagerTable::InGameFlowManager()) flow->UpdatePlayerInfo();
  GlobalDataManager* data = GlobalManagerTable::GlobalDataManager();
  return data && data->SaveAll();
}

void InGameDataManager::OnApplicationPause(bool paused) {
  // The callback also reports the return from a pause, which needs no save.
  if (isSavingMode && paused) SaveProgress();
}

void InGameDataManager::OnApplicationQuit() {
  if (!isSavingMode) return;
  // Updating comes before the check for unsaved changes, so that a change made by the update
  // itself is still written. Unlike on pause, nothing is written when there is no change.
  if (InGameFlowManager* flow = ManagerTable::InGameFlowManager()) flow->UpdatePlayerInfo();
  GlobalDataManager* data = GlobalManagerTable::GlobalDataManager();
  if (data && data->HasUnsavedChanges()) data->SaveAll();
}

}  // namespace Tavrin
