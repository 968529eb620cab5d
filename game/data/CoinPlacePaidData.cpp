/*
 * Keeps one paid amount per coin place, found by order, type and index together. Lookups and
 * removals scan the whole list, and an update goes through the lookup so that a known place is
 * overwritten instead of added twice.
 */
#include "game/data/CoinPlacePaidData.h"

#include <algorithm>

namespace Tavrin {

Engine::JsonWriter CoinPlacePaid::ToJson() const {
  Engine::JsonWriter json;
  // The type is stored as its number, so renumbering CoinPlaceType would give existing saves
  // another meaning.
  json.Int("order", order).Int("type", static_cast<int32_t>(type)).Int("index", index).Int("nowMoney", nowMoney);
  return json;
}

void CoinPlacePaid::Read(const SavedFields& fields) {
  order = fields.Int("order");
  // An unknown type is kept as stored: it matches no place.
  type = static_cast<CoinPlaceType>(fields.Int("type"));
  index = fields.Int("index");
  nowMoney = fields.Int("nowMoney");
}

// The pointer leads into the list itself. Do not keep it across RemoveData, which moves later
// entries forward.
CoinPlacePaid* CoinPlacePaidData::GetData(int32_t order, CoinPlaceType type, int32_t index) {
  for (CoinPlacePaid& data : datas) {
    if (data.Is(order, type, index)) return &data;
  }
  return nullptr;
}

// nowMoney replaces the stored amount and is not added to it: 30 and then 50 leaves 50.
void CoinPlacePaidData::UpdateData(int32_t order, CoinPlaceType type, int32_t index, int32_t nowMoney) {
  if (CoinPlacePaid* known = GetData(order, type, index)) {
    known->nowMoney = nowMoney;
    return;
  }
  CoinPlacePaid data;
  data.order = order;
  data.type = type;
  data.index = index;
  data.nowMoney = nowMoney;
  AddData(data);
}

void CoinPlacePaidData::RemoveData(int32_t order, CoinPlaceType type, int32_t index) {
  // Removes every match, and does nothing when there is none.
  datas.erase(std::remove_if(datas.begin(), datas.end(),
                             [&](const CoinPlacePaid& data) { return data.Is(order, type, index); }),
              datas.end());
}

}  // namespace Tavrin
