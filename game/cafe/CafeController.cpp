/*
 * Runs the cafe's state during a stage. StartUp waits for the scene data, then fills the shelf,
 * restores tables from their saved records and sets up the machine station; isInitEnd marks the
 * end of that. Later purchases go through OpenTable, TableLevelUp and MachineLevelUp, which change
 * both the scene and the saved progress or pass the change on to the table. curTableIndex ties the
 * two together, as the count of open tables and the position of the next one. Customers looking
 * for a seat use the table search together with the seat line, which is pruned before it is read.
 */
#include "game/cafe/CafeController.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/agents/CafeVisitBehaviors.h"
#include "game/agents/CustomerAI.h"
#include "game/cafe/CafeTable.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/ListRecords.h"
#include "game/data/SimpleRecords.h"
#include "game/floor/Storage.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {
constexpr float OpenScaleSeconds = 0.3f;

// An unopened table is inactive, so the first test also keeps customers away from tables not yet
// bought.
bool IsUsable(const CafeTableBase& table) {
  return table.GetGameObject().ActiveInHierarchy() && !table.IsDirty() && !table.IsFullSeat();
}
}  // namespace

void CafeController::Awake() {
  waitSpots.Init();
  // With 4 waiting spots there is room for 12 waiters before the vector would have to grow.
  seatLine.reserve(waitSpots.destinations.size() + 8);  // Joining the line allocates nothing.
}

void CafeController::Start() { StartRoutine(StartUp()); }

Engine::Routine CafeController::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  // The shelf is filled as authored at every start and keeps no record of its own: a record
  // under storage index 0 would be read back as display table 0's stock.
  if (shelfStorage) shelfStorage->Init(0, false);
  cafeMachineStat = CafeMachineStat{};

  stageProgress = Readiness::SceneStageProgress();
  GameProgressData* progress = stageProgress;
  if (!progress) {
    Engine::Log::Error("Cafe: no stage progress to restore the tables and the machine from");
    // Set on this path too, so that code waiting for IsInitEnd is not held up. cafeMachineData
    // stays null here, which MachineLevelUp checks for.
    isInitEnd = true;
    co_return;
  }
  RestoreTables();

  cafeMachineData = &progress->GetCafeMachineData();
  if (hotChocoTable) {
    // Activation comes before Init. A station not yet bought is initialised as well but stays
    // hidden.
    if (cafeMachineData->IsOpen()) hotChocoTable->GetGameObject().SetActive(true);
    hotChocoTable->Init(*cafeMachineData);
  }
  isInitEnd = true;
}

// Works in two passes: the first sorts the saved records into kept and dropped, the second
// initialises and shows the table of each kept record. With records 0, 1, 1 and 9 and three
// tables, 0 and 1 are kept, and 1 and 9 are reported.
void CafeController::RestoreTables() {
  CafeTableDataList& list = stageProgress->GetCafeTableDataList();
  // Each entry goes to the one table of its index; an entry of no table, or a second one for a
  // table, is named and dropped, so it neither opens a table twice nor outlives the next save.
  std::vector<CafeTableData> kept;
  std::vector<int32_t> dropped;
  for (const CafeTableData& record : list.DataList()) {
    const bool hasTable = std::any_of(
        cafeTables.begin(), cafeTables.end(),
        [&](const Engine::Ref<CafeTableBase>& table) { return table && table->MyIndex() == record.Index(); });
    const bool seen = std::any_of(kept.begin(), kept.end(),
                                  [&](const CafeTableData& other) { return other.Index() == record.Index(); });
    if (hasTable && !seen) {
      kept.push_back(record);
    } else {
      dropped.push_back(record.Index());
    }
  }
  if (!dropped.empty()) {
    list.DataList() = std::move(kept);
    Engine::Log::Error(
        "Saved {0}: the entries of cafe table index {1} match no cafe table of the stage (or repeat "
        "one) and are dropped",
        stageProgress->RecordKey(Const::SaveDataKey::CafeTableListData), fmt::join(dropped, ", "));
  }
  // By position: a table's Init may touch the list while the walk goes on.
  const size_t count = list.DataList().size();
  for (size_t position = 0; position < count; ++position) {
    const int32_t index = list.DataList()[position].Index();
    for (const Engine::Ref<CafeTableBase>& table : cafeTables) {
      if (!table || table->MyIndex() != index) continue;
      table->Init(list, static_cast<int32_t>(position));
      table->GetGameObject().SetActive(true);
      // Counts restored tables: after records 0 and 1 it is 2, the position OpenTable uses next.
      ++curTableIndex;
      break;
    }
  }
}

float CafeController::GetTableTimerTime(int32_t level) const {
  float value = 0.0f;
  if (!statInfo.GetByTimerTimeByLevel(level, value)) Engine::Log::Error("Cafe: no cup time for table level {0}", level);
  return value;
}

int32_t CafeController::GetTipCount(int32_t level) const {
  int32_t value = 0;
  if (!statInfo.GetByTipCountByLevel(level, value)) Engine::Log::Error("Cafe: no tip count for table level {0}", level);
  return value;
}

int32_t CafeController::GetTipPrice(int32_t level) const {
  int32_t value = 0;
  if (!statInfo.GetByTipPriceByLevel(level, value)) Engine::Log::Error("Cafe: no tip price for table level {0}", level);
  return value;
}

bool CafeController::GetCanUseTable(CafeTableBase*& cafeTable) const {
  for (const Engine::Ref<CafeTableBase>& table : cafeTables) {
    if (table && IsUsable(*table)) {
      cafeTable = table.Get();
      return true;
    }
  }
  cafeTable = nullptr;
  return false;
}

// Casts the single result of the base search. If that table is not a CafeTable the answer is
// nullptr and false; the search does not go on to later tables.
bool CafeController::GetCanUseTable(CafeTable*& cafeTable) const {
  CafeTableBase* table = nullptr;
  cafeTable = GetCanUseTable(table) ? dynamic_cast<CafeTable*>(table) : nullptr;
  return cafeTable != nullptr;
}

DestinationPoint* CafeController::TakeWaitSpot() {
  DestinationPoint* spot = nullptr;
  return waitSpots.GetEmptyPoint(spot) ? spot : nullptr;
}

// Pruning first keeps a departed customer at the front from blocking the rest. With A and B in
// line, A gets true, while B and anyone not in line get false.
bool CafeController::IsFirstToSeat(const MoveToCafeTable& waiter) {
  PruneSeatLine();
  return seatLine.empty() || seatLine.front().behavior == &waiter;
}

void CafeController::JoinSeatLine(CustomerAI& customer, const MoveToCafeTable& waiter) {
  PruneSeatLine();
  // Waiters are told apart by the address of their behaviour, so joining again keeps the old place
  // in the line.
  const bool inLine = std::any_of(seatLine.begin(), seatLine.end(),
                                  [&](const SeatWaiter& other) { return other.behavior == &waiter; });
  if (!inLine) seatLine.push_back({Engine::Ref<CustomerAI>(&customer), &waiter});
}

void CafeController::LeaveSeatLine(const MoveToCafeTable& waiter) {
  std::erase_if(seatLine, [&](const SeatWaiter& other) { return other.behavior == &waiter; });
}

void CafeController::PruneSeatLine() {
  // A waiter gone to the pool, or no longer waiting, without its behaviour's exit holds up nobody.
  std::erase_if(seatLine, [](const SeatWaiter& waiter) {
    const CustomerAI* customer = waiter.customer.Get();
    // The order of the tests matters: the behaviour lives only as long as its customer, so it may
    // be dereferenced only once the customer is known to exist.
    return !customer || !customer->GetGameObject().ActiveInHierarchy() || !waiter.behavior->IsWaiting();
  });
}

bool CafeController::CupsComing() const {
  const CafeStationBase* station = hotChocoTable.Get();
  return station && station->CupsComing();
}

bool CafeController::IsExistCanUseTable() const {
  CafeTableBase* table = nullptr;
  return GetCanUseTable(table);
}

void CafeController::OpenTable() {
  // With three tables, positions 0 to 2 open in turn and a call at 3 returns without an error.
  if (curTableIndex < 0 || static_cast<size_t>(curTableIndex) >= cafeTables.size()) return;
  CafeTableBase* table = cafeTables[static_cast<size_t>(curTableIndex)].Get();
  // A table opened before the start routine ran (tests open at once) takes the progress then.
  if (!stageProgress) stageProgress = Readiness::SceneStageProgress();
  GameProgressData* progress = stageProgress;
  if (!table || !progress) {
    Engine::Log::Error("Cafe: table {0} cannot open (missing table or stage progress)", curTableIndex);
    return;
  }
  table->GetGameObject().SetActive(true);
  Engine::Transform& transform = table->GetTransform();
  // Starts at zero size and grows to full scale in 0.3 s; OutBack overshoots slightly before it
  // settles.
  transform.SetLocalScale(Engine::Vector3::Zero());
  Engine::Tweens(*this).Scale(transform, Engine::Vector3::One(), OpenScaleSeconds).SetEase(Engine::Ease::OutBack);
  table->PlayEffect();

  CafeTableDataList& list = progress->GetCafeTableDataList();
  CafeTableData record;
  record.Init(curTableIndex, 0, false, 0, 0);
  list.AddData(record);
  // AddData has just appended the record, so GetCount() - 1 is its position, which Init expects
  // along with the list. curTableIndex rises only afterwards, because the record needs the old
  // value.
  table->Init(list, list.GetCount() - 1);
  ++curTableIndex;
}

void CafeController::TableLevelUp(int32_t index) {
  for (const Engine::Ref<CafeTableBase>& table : cafeTables) {
    if (table && table->MyIndex() == index) table->LevelUp();
  }
}

void CafeController::MachineLevelUp() {
  // The level is raised first, so that the record below stores the new one. Station and record are
  // each skipped when absent.
  cafeMachineStat.LevelUp();
  if (hotChocoTable) hotChocoTable->LevelUp(true);
  if (cafeMachineData) cafeMachineData->UpdateLevel(cafeMachineStat.CurLevel());
}

void CafeController::SetCurMachineIndex() {
  const int32_t next = curMachineIndex + 1;
  curMachineIndex = next >= 2 ? 0 : next;
}

}  // namespace Tavrin
