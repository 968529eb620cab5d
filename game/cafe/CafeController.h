#pragma once
// The hot-chocolate cafe of a stage: its balance table, the machine level and turn token, the
// cafe tables in opening order, and the shelf production staff fetch cups from. It restores open
// tables and the machine station when the stage starts, opens and levels them when their coin
// places are paid for, and finds free tables for customers. Paid cup customers without a seat
// stand in a line: a freed seat goes to the one who has waited longest.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/agents/CafeCupSource.h"
#include "game/agents/DestinationData.h"
#include "game/cafe/CafeParts.h"
#include "game/cafe/CafeStat.h"
#include "game/floor/Storage.h"
#include "game/flow/CoinPlaceTargets.h"

namespace Tavrin {

class CafeMachineData;
class GameProgressData;
class CafeTable;
class CustomerAI;
class MoveToCafeTable;

class CafeController : public Engine::Component, public CafeUnlocks, public CafeCupSource {
 public:
  // Authored.
  CafeStat statInfo;
  std::vector<Engine::Ref<CafeTableBase>> cafeTables;  ///< Opening order; table i has MyIndex i.
  Engine::Ref<Engine::Transform> shelfPoint;           ///< Where production staff stand for cups.
  Engine::Ref<Tavrin::Storage> shelfStorage;           ///< The cups those staff take.
  Engine::Ref<CafeStationBase> hotChocoTable;          ///< The machine station.
  /// Where paid cup customers wait for a seat, off the counter's queue.
  Tavrin::DestinationData waitSpots;

  Engine::Transform* ShelfPoint() const override { return shelfPoint.Get(); }
  Tavrin::Storage* ShelfStorage() const override { return shelfStorage.Get(); }
  bool CupsComing() const override;
  int32_t MachineCurLevel() const { return cafeMachineStat.CurLevel(); }
  /// The index of the machine that may start next (0 or 1).
  int32_t CurMachineIndex() const { return curMachineIndex; }
  /// Number of open tables, also the list position of the next table to open.
  int32_t CurTableIndex() const { return curTableIndex; }
  /// The stage's saved machine record; nullptr until the start routine has run.
  Tavrin::CafeMachineData* CafeMachineData() const { return cafeMachineData; }
  /// The start routine has restored tables and station.
  bool IsInitEnd() const { return isInitEnd; }

  void Awake() override;
  void Start() override;

  /// The statInfo lookups for a table level; a failed lookup (negative level, empty list) logs
  /// one error and gives 0.
  float GetTableTimerTime(int32_t level) const;
  int32_t GetTipCount(int32_t level) const;
  int32_t GetTipPrice(int32_t level) const;

  /// The first table in list order that is active, clean and has a free seat; false and
  /// cafeTable = nullptr when there is none.
  bool GetCanUseTable(CafeTableBase*& cafeTable) const;
  /// The same table, as the seats customers sit at.
  bool GetCanUseTable(CafeTable*& cafeTable) const;
  bool IsExistCanUseTable() const;
  /// A free waiting spot, marked taken; nullptr when every spot is taken.
  DestinationPoint* TakeWaitSpot();
  /// Whether nobody waits for a seat ahead of waiter (who may be in the line or not yet).
  bool IsFirstToSeat(const MoveToCafeTable& waiter);
  /// Puts waiter at the end of the seat line, unless it stands in it already.
  void JoinSeatLine(CustomerAI& customer, const MoveToCafeTable& waiter);
  /// Takes waiter out of the seat line (seated, or no longer waiting).
  void LeaveSeatLine(const MoveToCafeTable& waiter);

  /// Opens the next table with a fresh record; nothing when every table is open.
  void OpenTable() override;
  /// Levels up every table whose MyIndex is index.
  void TableLevelUp(int32_t index) override;
  /// One machine level more: the station shows it with its effect and the record saves it.
  void MachineLevelUp() override;
  /// Passes the turn to the other machine: 0 -> 1 -> 0.
  void SetCurMachineIndex();
  void SetCurMachineIndex(int32_t index) { curMachineIndex = index; }

 private:
  struct SeatWaiter {
    Engine::Ref<CustomerAI> customer;
    const MoveToCafeTable* behavior = nullptr;  ///< Lives as long as the customer.
  };

  Engine::Routine StartUp();
  void RestoreTables();
  /// Drops waiters gone to the pool, or no longer waiting, from the seat line.
  void PruneSeatLine();

  CafeMachineStat cafeMachineStat;
  int32_t curTableIndex = 0;
  int32_t curMachineIndex = 0;
  Tavrin::CafeMachineData* cafeMachineData = nullptr;  ///< Owned by the progress store.
  GameProgressData* stageProgress = nullptr;           ///< The cafe's stage, held from its start.
  bool isInitEnd = false;
  std::vector<SeatWaiter> seatLine;  ///< Paid cup customers without a seat, longest waiting first.
};

}  // namespace Tavrin
