/*
 * Converts the elements of the list records to and from JSON, and sets and finds counter data.
 * ToJson and Read of a type must use the same field texts: a name changed in just one of them
 * makes the value read back as 0 or false. Numbers are copied as stored, with no range check.
 */
#include "game/data/ListRecords.h"

namespace Tavrin {

Engine::JsonWriter StorageData::ToJson() const {
  Engine::JsonWriter json;
  json.Int("index", index).Int("productionCount", productionCount);
  return json;
}

void StorageData::Read(const SavedFields& fields) {
  index = fields.Int("index");
  productionCount = fields.Int("productionCount");
  // Logged after both reads so that it shows the loaded values; a stored object with only index 2
  // is logged with a ProductionCount of 0.
  DebugManagement::WriteDebug("Loaded Storage Data -> Index : {0}, ProductionCount : {1}", index, productionCount);
}

Engine::JsonWriter ShelfData::ToJson() const {
  Engine::JsonWriter json;
  json.Int("index", index).Int("productionCount", productionCount);
  return json;
}

void ShelfData::Read(const SavedFields& fields) {
  index = fields.Int("index");
  productionCount = fields.Int("productionCount");
  DebugManagement::WriteDebug("Loaded Shelf Data -> Index : {0}, ProductionCount : {1}", index, productionCount);
}

void CounterData::Init(int32_t newMoney, int32_t newMoneyObjCount, Tavrin::CounterType type, bool open) {
  money = newMoney;
  moneyObjCount = newMoneyObjCount;
  counterType = type;
  isOpen = open;
}

// Unlike Init, this leaves isOpen alone, so a change of money does not close an open counter.
void CounterData::UpdateData(int32_t newMoney, int32_t newMoneyObjCount, Tavrin::CounterType type) {
  money = newMoney;
  moneyObjCount = newMoneyObjCount;
  counterType = type;
}

// The counter type is stored as its number, Cafe as 2, so renumbering the enumeration would change
// what existing saves mean.
Engine::JsonWriter CounterData::ToJson() const {
  Engine::JsonWriter json;
  json.Int("money", money)
      .Int("moneyObjCount", moneyObjCount)
      .Int("counterType", static_cast<int32_t>(counterType))
      .Bool("isOpen", isOpen);
  return json;
}

void CounterData::Read(const SavedFields& fields) {
  money = fields.Int("money");
  moneyObjCount = fields.Int("moneyObjCount");
  // An unknown kind is kept as stored: it matches no counter and is written back unchanged.
  counterType = static_cast<Tavrin::CounterType>(fields.Int("counterType"));
  isOpen = fields.Bool("isOpen");
}

// Count and price are neighbouring integers, so swapped arguments would compile unnoticed.
void CafeTableData::Init(int32_t newIndex, int32_t newLevel, bool dirty, int32_t count, int32_t price) {
  index = newIndex;
  level = newLevel;
  isDirty = dirty;
  tipCount = count;
  tipPrice = price;
}

Engine::JsonWriter CafeTableData::ToJson() const {
  Engine::JsonWriter json;
  json.Int("index", index)
      .Int("level", level)
      .Bool("isDirty", isDirty)
      .Int("tipCount", tipCount)
      .Int("tipPrice", tipPrice);
  return json;
}

void CafeTableData::Read(const SavedFields& fields) {
  index = fields.Int("index");
  level = fields.Int("level");
  isDirty = fields.Bool("isDirty");
  tipCount = fields.Int("tipCount");
  tipPrice = fields.Int("tipPrice");
}

// With two entries of the same type the first one wins. The pointer leads into the list itself, so
// changes through it are saved with the record, but adding an element can move the storage and
// leave it dangling. Callers must handle null for a type that has no entry.
CounterData* CounterListData::GetCounterDataByType(Tavrin::CounterType type) {
  for (CounterData& data : datas) {
    if (data.CounterType() == type) return &data;
  }
  return nullptr;
}

}  // namespace Tavrin
