#pragma once
// The money paid so far into the stage's shown coin places, kept so that a partly paid place
// stays partly paid after a restart. Stored as {"datas":[...]} under "CoinPlacePaid" followed by
// the stage index, with the stage's other records.
#include <string_view>

#include "game/data/Enumerations.h"
#include "game/data/ListDataBase.h"

namespace Tavrin {

/// One partly paid place: its order number, its type and its rank among the places sharing both.
class CoinPlacePaid : public IToJson {
 public:
  int32_t order = 0;
  CoinPlaceType type = CoinPlaceType::CreateTable;
  int32_t index = 0;
  int32_t nowMoney = 0;  ///< Paid so far.
  int32_t Order() const { return order; }
  CoinPlaceType Type() const { return type; }
  int32_t Index() const { return index; }
  int32_t NowMoney() const { return nowMoney; }
  bool Is(int32_t placeOrder, CoinPlaceType placeType, int32_t placeIndex) const {
    return order == placeOrder && type == placeType && index == placeIndex;
  }
  Engine::JsonWriter ToJson() const override;
  void Read(const SavedFields& fields) override;
};

class CoinPlacePaidData : public ListDataBase<CoinPlacePaid> {
 public:
  static constexpr std::string_view KeyText = "CoinPlacePaid";

  /// The entry of that place, or nullptr.
  CoinPlacePaid* GetData(int32_t order, CoinPlaceType type, int32_t index);
  /// Sets the paid amount of that place, adding its entry when it has none.
  void UpdateData(int32_t order, CoinPlaceType type, int32_t index, int32_t nowMoney);
  /// Forgets that place (bought or reset).
  void RemoveData(int32_t order, CoinPlaceType type, int32_t index);
};

}  // namespace Tavrin
