#pragma once
// The one-number records of a stage and the game-wide stage record.
#include "game/data/SaveLoadDataBase.h"

namespace Tavrin {

/// Order number of the coin place shown next.
class CoinPlaceOrderData : public SaveLoadDataBase {
 public:
  int32_t order = 0;
  int32_t Order() const { return order; }
  void UpdateData(int32_t newOrder);
  Engine::JsonWriter GetJson() const override;
  void ParseData(const Engine::JsonValue& json) override { order = Fields(json).Int("order"); }
  void SetDeafultData() override { order = 0; }
};

/// Index of the current tutorial step.
class TutorialData : public SaveLoadDataBase {
 public:
  int32_t index = 0;
  int32_t Index() const { return index; }
  void UpdateCurIndex(int32_t newIndex) { index = newIndex; }
  Engine::JsonWriter GetJson() const override;
  void ParseData(const Engine::JsonValue& json) override { index = Fields(json).Int("index"); }
  void SetDeafultData() override { index = 0; }
};

/// Index of the last opened display table; -1 when none is open.
class OpenedTableData : public SaveLoadDataBase {
 public:
  int32_t openedTableCount = -1;
  int32_t OpenedTableCount() const { return openedTableCount; }
  void UpdateCurCount(int32_t count) { openedTableCount = count; }
  Engine::JsonWriter GetJson() const override;
  void ParseData(const Engine::JsonValue& json) override { openedTableCount = Fields(json).Int("openedTableCount"); }
  void SetDeafultData() override { openedTableCount = -1; }
};

/// Highest stage index bought (one record for the whole game).
class StageData : public SaveLoadDataBase {
 public:
  int32_t openedStageIndex = 0;
  int32_t OpenedStageIndex() const { return openedStageIndex; }
  void UpdateOpenedStageIndex(int32_t index) { openedStageIndex = index; }
  Engine::JsonWriter GetJson() const override;
  void ParseData(const Engine::JsonValue& json) override { openedStageIndex = Fields(json).Int("openedStageIndex"); }
  void SetDeafultData() override { openedStageIndex = 0; }
};

/// Hired staff of a stage: the cashier switch, the number of production staff and their levels.
class StaffData : public SaveLoadDataBase {
 public:
  bool isCasherOpen = false;
  int32_t count = 0;
  int32_t moveSpeedLevel = 0;
  int32_t capacityLevel = 0;
  bool IsCasherOpen() const { return isCasherOpen; }
  int32_t Count() const { return count; }
  int32_t MoveSpeedLevel() const { return moveSpeedLevel; }
  int32_t CapacityLevel() const { return capacityLevel; }
  void UpdateSpeedLevel(int32_t level);
  void UpdateCapacityLevle(int32_t level);
  void UpdateStaffCount(int32_t newCount) { count = newCount; }
  void UpdateIsOpenCasher(bool isOpen) { isCasherOpen = isOpen; }
  Engine::JsonWriter GetJson() const override;
  void ParseData(const Engine::JsonValue& json) override;
  void SetDeafultData() override;
};

/// The cafe machine's storages, level and open switch.
class CafeMachineData : public SaveLoadDataBase {
 public:
  int32_t cafeMachineStorageCount = 0;
  int32_t hotChocoStorageCount = 0;
  int32_t level = 0;
  bool isOpen = false;
  int32_t CafeMachineStorageCount() const { return cafeMachineStorageCount; }
  int32_t HotChocoStorageCount() const { return hotChocoStorageCount; }
  int32_t Level() const { return level; }
  bool IsOpen() const { return isOpen; }
  void UpdateCafeMachineStorageCount(int32_t value) { cafeMachineStorageCount = value; }
  void UpdateHotChocoStorageCount(int32_t value) { hotChocoStorageCount = value; }
  void UpdateLevel(int32_t value) { level = value; }
  void UpdateIsOpen(bool value) { isOpen = value; }
  Engine::JsonWriter GetJson() const override;
  void ParseData(const Engine::JsonValue& json) override;
  void SetDeafultData() override;
};

}  // namespace Tavrin
