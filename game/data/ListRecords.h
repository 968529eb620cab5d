#pragma once
// The list records of a stage and their elements.
#include "game/data/Enumerations.h"
#include "game/data/ListDataBase.h"

namespace Tavrin {

/// Items in the storage of one display table.
class StorageData : public IToJson {
 public:
  int32_t index = 0;
  int32_t productionCount = 0;
  int32_t Index() const { return index; }
  int32_t ProductionCount() const { return productionCount; }
  void Init(int32_t newIndex, int32_t count) {
    index = newIndex;
    productionCount = count;
  }
  void UpdateData(int32_t count) { productionCount = count; }
  using IToJson::Init;
  Engine::JsonWriter ToJson() const override;
  void Read(const SavedFields& fields) override;
};

/// Items on one stock shelf (kept for the stored form; the game adds none).
class ShelfData : public IToJson {
 public:
  int32_t index = 0;
  int32_t productionCount = 0;
  int32_t ProductionCount() const { return productionCount; }
  void Init(int32_t newIndex, int32_t count) {
    index = newIndex;
    productionCount = count;
  }
  void UpdateData(int32_t count) { productionCount = count; }
  using IToJson::Init;
  Engine::JsonWriter ToJson() const override;
  void Read(const SavedFields& fields) override;
};

/// Money left in a counter's pile and whether the counter is open.
class CounterData : public IToJson {
 public:
  int32_t moneyObjCount = 0;
  int32_t money = 0;
  Tavrin::CounterType counterType = Tavrin::CounterType::Dulcett;
  bool isOpen = false;
  int32_t MoneyObjCount() const { return moneyObjCount; }
  int32_t Money() const { return money; }
  Tavrin::CounterType CounterType() const { return counterType; }
  bool IsOpen() const { return isOpen; }
  void Init(int32_t newMoney, int32_t newMoneyObjCount, Tavrin::CounterType type, bool open);
  void UpdateData(int32_t newMoney, int32_t newMoneyObjCount, Tavrin::CounterType type);
  void UdpateIsOpen(bool open) { isOpen = open; }
  using IToJson::Init;
  Engine::JsonWriter ToJson() const override;
  void Read(const SavedFields& fields) override;
};

/// One cafe table: its level, trash and uncollected tips.
class CafeTableData : public IToJson {
 public:
  int32_t index = 0;
  int32_t level = 0;
  bool isDirty = false;
  int32_t tipCount = 0;
  int32_t tipPrice = 0;
  int32_t Index() const { return index; }
  int32_t Level() const { return level; }
  bool IsDirty() const { return isDirty; }
  int32_t TipCount() const { return tipCount; }
  int32_t TipPrice() const { return tipPrice; }
  void Init(int32_t newIndex, int32_t newLevel, bool dirty, int32_t count, int32_t price);
  void UpdateLevel(int32_t newLevel) { level = newLevel; }
  void UpdateIsDirty(bool dirty) { isDirty = dirty; }
  void UpdateTipInfo(int32_t count, int32_t price) {
    tipCount = count;
    tipPrice = price;
  }
  using IToJson::Init;
  Engine::JsonWriter ToJson() const override;
  void Read(const SavedFields& fields) override;
};

class StorageListData : public ListDataBase<StorageData> {};
class ShelfListData : public ListDataBase<ShelfData> {};
class CafeTableDataList : public ListDataBase<CafeTableData> {};

class CounterListData : public ListDataBase<CounterData> {
 public:
  /// First element of that counter type, or nullptr.
  CounterData* GetCounterDataByType(CounterType type);
};

}  // namespace Tavrin
