#pragma once
// Fixed texts of the game (object keys and tags, state names, sound keys, staff keys, animation
// parameter names, store keys, popup names) and the item-kind predicates.
#include <string>
#include <string_view>

#include "game/data/Enumerations.h"

namespace Tavrin::Const {

namespace Key {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Customer = "Customer";
inline constexpr std::string_view Vendor = "Vendor";
inline constexpr std::string_view Production = "Production";
inline constexpr std::string_view Money = "Money";
inline constexpr std::string_view Cart = "Cart";
inline constexpr std::string_view ShoppingBag = "ShopingBag";
inline constexpr std::string_view ShopingBag_Brolas = "ShopingBag_Brolas";
inline constexpr std::string_view Cup = "Cup";
inline constexpr std::string_view Mini = "Mini";
inline constexpr std::string_view Dulcett_Box = "";
/// "Table_{0}" with the decimal index: the keys of opened tables.
std::string MakeTableKey(int32_t index);
}  // namespace Key

namespace Tag {
// Tags tested on bodies besides Key::Player and Key::Customer.
inline constexpr std::string_view AI = "AI";
inline constexpr std::string_view Staff = "Staff";
inline constexpr std::string_view Casher = "Casher";
}  // namespace Tag

namespace StateType {
inline constexpr std::string_view Wait = "Wait";
inline constexpr std::string_view Move = "Move";
inline constexpr std::string_view Interaction = "Interaction";
}  // namespace StateType

namespace Sound {
inline constexpr std::string_view BGM = "BGM";
inline constexpr std::string_view Button3 = "Button3";
inline constexpr std::string_view Get_Money = "Get_Money";
inline constexpr std::string_view Cost_Money = "Cost_Money";
inline constexpr std::string_view Drop = "Drop";
inline constexpr std::string_view Purchase = "Purchase";
inline constexpr std::string_view Success = "Success";
}  // namespace Sound

namespace StaffKey {
inline constexpr std::string_view Production = "Production";
inline constexpr std::string_view Vendor = "Vendor";
inline constexpr std::string_view Casher = "Casher";
inline constexpr std::string_view Customer = "Customer";
/// Key of a hired staff kind; the empty text for Customer and any other value.
std::string_view GetKey(StaffType type);
}  // namespace StaffKey

namespace AnimationKey {
inline constexpr std::string_view Move = "Move";
inline constexpr std::string_view MoveType = "Move Type";
inline constexpr std::string_view CupFill = "Falldown";
inline constexpr std::string_view MachineFill = "Fill";
inline constexpr std::string_view StartSit = "SIT_START";
}  // namespace AnimationKey

namespace SaveDataKey {
inline constexpr std::string_view IsSaved = "IsSaved";
inline constexpr std::string_view PlayerInfo = "PlayerInfo";
inline constexpr std::string_view StorageInfo = "StorageInfo";
inline constexpr std::string_view CoinPlaceInfo = "CoinPlaceInfo";
inline constexpr std::string_view PilledMoneyData = "PilledMoney";
inline constexpr std::string_view ShelfInfo = "ShelfInfo";
inline constexpr std::string_view StaffData = "StaffData";
inline constexpr std::string_view CounterData = "CounterData";
inline constexpr std::string_view TutorialData = "TutorialData";
inline constexpr std::string_view OpenTableData = "OpenTableData";
inline constexpr std::string_view CafeTableListData = "CafeTableListData";
inline constexpr std::string_view CafeMachineData = "CafeMachineData";
inline constexpr std::string_view StageData = "StageData";
}  // namespace SaveDataKey

namespace Popup {
inline constexpr std::string_view UpgradeStaff = "UpgradeStaff";
inline constexpr std::string_view UpgradePlayer = "UpgradePlayer";
inline constexpr std::string_view Toast = "Toast";
inline constexpr std::string_view TutoText = "TutoText";
inline constexpr std::string_view Stage = "Stage";
inline constexpr std::string_view Setting = "Setting";
inline constexpr std::string_view Test = "Test";
}  // namespace Popup

namespace Choco {
/// First family: values 0..3, 7..10 and 14..17.
constexpr bool IsDulcett(ChocoType type) {
  const auto v = static_cast<int32_t>(type);
  return (v >= 0 && v <= 3) || (v >= 7 && v <= 10) || (v >= 14 && v <= 17);
}
/// Second family: values 4..6, 11..13 and 18..20.
constexpr bool IsBrolas(ChocoType type) {
  const auto v = static_cast<int32_t>(type);
  return (v >= 4 && v <= 6) || (v >= 11 && v <= 13) || (v >= 18 && v <= 20);
}
constexpr bool IsMachine(ChocoType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 14 && v <= 20;
}
/// The counter where a customer holding this kind pays: the cafe's for cups, else its family's.
constexpr CounterType CounterOf(ChocoType type) {
  if (type == ChocoType::HotChocoCup) return CounterType::Cafe;
  return IsBrolas(type) ? CounterType::Brolas : CounterType::Dulcett;
}
}  // namespace Choco

namespace MiniChocoes {
/// Mini and machine items of the first family: 7..10 and 14..17.
constexpr bool IsMiniDulcettKey(ChocoType type) {
  const auto v = static_cast<int32_t>(type);
  return (v >= 7 && v <= 10) || (v >= 14 && v <= 17);
}
/// Mini and machine items of the second family: 11..13 and 18..20.
constexpr bool IsMiniBrolaKey(ChocoType type) {
  const auto v = static_cast<int32_t>(type);
  return (v >= 11 && v <= 13) || (v >= 18 && v <= 20);
}
/// Items that travel in bundles: 7..20.
constexpr bool IsMiniChoco(ChocoType type) { return IsMiniDulcettKey(type) || IsMiniBrolaKey(type); }
}  // namespace MiniChocoes

namespace CoinPlaces {
/// The coin places that open or level up a part of the cafe.
constexpr bool IsCafePlace(CoinPlaceType type) {
  return type == CoinPlaceType::CafeCounter || type == CoinPlaceType::CafeMachine || type == CoinPlaceType::CafeTable ||
         type == CoinPlaceType::CafeTableLevelUp || type == CoinPlaceType::CafeMachineLevelUp;
}
}  // namespace CoinPlaces

}  // namespace Tavrin::Const
