/*
 * Builds the JSON objects of the small progress records and, for the staff and cafe machine
 * records, also reads them back. The one-number records do their reading and defaults inline in
 * the header, so a changed key has to be changed in both places. The update methods touch only the
 * field in memory; the store sees the new value when Save is called on the record, which asks
 * GetJson for the text.
 */
#include "game/data/SimpleRecords.h"

#include "game/shell/DebugManagement.h"

namespace Tavrin {

void CoinPlaceOrderData::UpdateData(int32_t newOrder) {
  order = newOrder;
  DebugManagement::WriteDebug("UPDATE COINPLACE DATA : {0}", order);
}

Engine::JsonWriter CoinPlaceOrderData::GetJson() const {
  Engine::JsonWriter json;
  json.Int("order", order);
  DebugManagement::WriteDebug("CoinPlace Info Data : {0}", json);
  return json;
}

Engine::JsonWriter TutorialData::GetJson() const {
  Engine::JsonWriter json;
  json.Int("index", index);
  DebugManagement::WriteDebug("Tutorial Info Data : {0}", json);
  return json;
}

Engine::JsonWriter OpenedTableData::GetJson() const {
  Engine::JsonWriter json;
  // The value -1 for no open table is written like any other number, so it comes back unchanged
  // through ParseData.
  json.Int("openedTableCount", openedTableCount);
  return json;
}

Engine::JsonWriter StageData::GetJson() const {
  Engine::JsonWriter json;
  json.Int("openedStageIndex", openedStageIndex);
  return json;
}

void StaffData::UpdateSpeedLevel(int32_t level) {
  moveSpeedLevel = level;
  DebugManagement::WriteDebug("UPDATE moveSpeedLevel : {0}", level);
}

void StaffData::UpdateCapacityLevle(int32_t level) {
  capacityLevel = level;
  DebugManagement::WriteDebug("UPDATE capacityLevel : {0}", level);
}

Engine::JsonWriter StaffData::GetJson() const {
  Engine::JsonWriter json;
  // Written as a JSON bool because SavedFields::Bool accepts no other kind; a number here would be
  // noted and read as false.
  json.Bool("isCasherOpen", isCasherOpen)
      .Int("count", count)
      .Int("moveSpeedLevel", moveSpeedLevel)
      .Int("capacityLevel", capacityLevel);
  return json;
}

// Each field is read on its own, so one unusable value becomes 0 or false while the others keep
// what was stored.
void StaffData::ParseData(const Engine::JsonValue& json) {
  const SavedFields fields = Fields(json);
  isCasherOpen = fields.Bool("isCasherOpen");
  count = fields.Int("count");
  moveSpeedLevel = fields.Int("moveSpeedLevel");
  capacityLevel = fields.Int("capacityLevel");
}

void StaffData::SetDeafultData() {
  isCasherOpen = false;
  count = moveSpeedLevel = capacityLevel = 0;
}

Engine::JsonWriter CafeMachineData::GetJson() const {
  Engine::JsonWriter json;
  json.Int("cafeMachineStorageCount", cafeMachineStorageCount)
      .Int("hotChocoStorageCount", hotChocoStorageCount)
      .Int("level", level)
      .Bool("isOpen", isOpen);
  return json;
}

void CafeMachineData::ParseData(const Engine::JsonValue& json) {
  const SavedFields fields = Fields(json);
  cafeMachineStorageCount = fields.Int("cafeMachineStorageCount");
  hotChocoStorageCount = fields.Int("hotChocoStorageCount");
  level = fields.Int("level");
  isOpen = fields.Bool("isOpen");
}

// Resets all four fields, because the object may still hold values from an earlier Load or update.
void CafeMachineData::SetDeafultData() {
  cafeMachineStorageCount = hotChocoStorageCount = level = 0;
  isOpen = false;
}

}  // namespace Tavrin
