/*
 * Ties each enumeration to a table of its member names and converts between member, name and
 * stored number through that table. The macro specializes EnumNames once per enumeration; the
 * function templates at the end pick the table by type and use the value as the position in it. An
 * enumeration without a table does not compile with these functions, because the primary template
 * is only declared.
 */
#pragma once
// The game's enumerations. Values are stored in saved progress and authored assets: never
// renumber them. Each has a ToString giving the member's name (pool keys, definition keys and
// log texts use those names) and EnumFromString for authored data.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tavrin {

// MAX equals the number of members before it, but it also has a name in the table. "MAX" and 24
// therefore convert like any other member, and code that needs a real item has to exclude it. A
// new member takes 24 and moves MAX to 25, here and in the name table.
enum class ChocoType : int32_t {
  Dulcett = 0,
  Dulcett_White = 1,
  Glimms = 2,
  Glimms_White = 3,
  Brolas_Bundle = 4,
  Brolas_Star = 5,
  Brolas = 6,
  MiniChoco_Dulcett = 7,
  MiniChoco_Dulcett_White = 8,
  MiniChoco_Glimms = 9,
  MiniChoco_Glimms_White = 10,
  MiniChoco_Brola = 11,
  MiniChoco_Brola_Heart = 12,
  MiniChoco_Brola_Silver = 13,
  Machine_Dulcett = 14,
  Machine_Dulcett_White = 15,
  Machine_Glimms = 16,
  Machine_Glimms_White = 17,
  Machine_Brola = 18,
  Machine_Brola_Heart = 19,
  Machine_Brola_Silver = 20,
  HotChocoCup = 21,
  Money = 22,
  Trash = 23,
  MAX = 24,
};

enum class CounterType : int32_t { Dulcett = 0, Brolas = 1, Cafe = 2 };
enum class VendorType : int32_t { Dulcett = 0, Brolas = 1 };
// Names such as Offfice are spelled the same way in the name table, and lookups compare that text,
// so a respelling affects any data that uses the name.
enum class CoinPlaceType : int32_t {
  CreateTable = 0,
  CreateTableTwice = 1,
  HireCasher = 2,
  Offfice = 3,
  Casher = 4,
  CreateTableCount = 5,
  Counter = 6,
  Trash = 7,
  NewMap = 8,
  CafeCounter = 9,
  CafeMachine = 10,
  CafeTable = 11,
  CafeTableLevelUp = 12,
  CafeMachineLevelUp = 13,
};
enum class OfficeType : int32_t { PlayerUpdgrade = 0, StaffUpgrade = 1 };
enum class EffectType : int32_t { PlayerLevelUp = 0, AILevelUp = 1, Clean = 2 };
enum class UpgradeType : int32_t { MoveSpeed = 0, Capacity = 1, Hire = 2 };
enum class TutorialType : int32_t { Coinplace = 0, Move = 1, OnHand = 2, Give = 3 };
enum class MoveType : int32_t { Bezier = 0, Linear = 1, LocalTrans = 2 };
enum class ParamType : int32_t { Bool = 0, Trigger = 1, Float = 2, Int = 3 };
enum class EventType : int32_t { PointerDown = 0, PointerUp = 1, Drag = 2 };
enum class CustomerBalloonSprite : int32_t { Box = 0, Cup = 1 };

namespace Const {
enum class StaffType : int32_t { Vendor = 0, Production = 1, Customer = 2, Casher = 3 };
}  // namespace Const

/// Member names of an enumeration, indexed by value (values are 0..N-1 for every enum here).
template <typename E>
struct EnumNames;

// The array size comes from the number of names given, and nothing compares it with the
// enumeration. A name left out shifts all later ones: without "Glimms" at position 2,
// ChocoType::Glimms would read as "Glimms_White".
#define TAVRIN_ENUM_NAMES(Type, ...)                                                            \
  template <>                                                                                   \
  struct EnumNames<Type> {                                                                      \
    static constexpr std::array<std::string_view, std::size({__VA_ARGS__})> names{__VA_ARGS__}; \
  };

// The names must stand in numeric order, as the position is the value: "HotChocoCup" is at
// position 21, counted from 0.
TAVRIN_ENUM_NAMES(ChocoType, "Dulcett", "Dulcett_White", "Glimms", "Glimms_White", "Brolas_Bundle", "Brolas_Star",
                  "Brolas", "MiniChoco_Dulcett", "MiniChoco_Dulcett_White", "MiniChoco_Glimms",
                  "MiniChoco_Glimms_White", "MiniChoco_Brola", "MiniChoco_Brola_Heart", "MiniChoco_Brola_Silver",
                  "Machine_Dulcett", "Machine_Dulcett_White", "Machine_Glimms", "Machine_Glimms_White", "Machine_Brola",
                  "Machine_Brola_Heart", "Machine_Brola_Silver", "HotChocoCup", "Money", "Trash", "MAX")
TAVRIN_ENUM_NAMES(CounterType, "Dulcett", "Brolas", "Cafe")
TAVRIN_ENUM_NAMES(VendorType, "Dulcett", "Brolas")
TAVRIN_ENUM_NAMES(CoinPlaceType, "CreateTable", "CreateTableTwice", "HireCasher", "Offfice", "Casher",
                  "CreateTableCount", "Counter", "Trash", "NewMap", "CafeCounter", "CafeMachine", "CafeTable",
                  "CafeTableLevelUp", "CafeMachineLevelUp")
TAVRIN_ENUM_NAMES(OfficeType, "PlayerUpdgrade", "StaffUpgrade")
TAVRIN_ENUM_NAMES(EffectType, "PlayerLevelUp", "AILevelUp", "Clean")
TAVRIN_ENUM_NAMES(UpgradeType, "MoveSpeed", "Capacity", "Hire")
TAVRIN_ENUM_NAMES(TutorialType, "Coinplace", "Move", "OnHand", "Give")
TAVRIN_ENUM_NAMES(MoveType, "Bezier", "Linear", "LocalTrans")
TAVRIN_ENUM_NAMES(ParamType, "Bool", "Trigger", "Float", "Int")
TAVRIN_ENUM_NAMES(EventType, "PointerDown", "PointerUp", "Drag")
TAVRIN_ENUM_NAMES(CustomerBalloonSprite, "Box", "Cup")
TAVRIN_ENUM_NAMES(Const::StaffType, "Vendor", "Production", "Customer", "Casher")

#undef TAVRIN_ENUM_NAMES

/// The member's name; "?" for a value outside the enumeration.
template <typename E>
constexpr std::string_view ToString(E value) {
  // Going through int32_t to size_t turns a negative value into a very large index, so the one
  // comparison below covers both ends: -1 gives "?", and CounterType 2 gives "Cafe".
  const auto index = static_cast<size_t>(static_cast<int32_t>(value));
  return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view("?");
}

/// The member with this name, or nothing.
template <typename E>
constexpr std::optional<E> EnumFromString(std::string_view name) {
  // The match is exact and case-sensitive: "Cafe" is found at position 2 of CounterType, while
  // "cafe" or an empty text runs through the table and gives nothing.
  for (size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
    if (EnumNames<E>::names[i] == name) return static_cast<E>(static_cast<int32_t>(i));
  }
  return std::nullopt;
}

/// The member with this value, or nothing (stored values are checked before use).
template <typename E>
constexpr std::optional<E> EnumFromValue(int32_t value) {
  // The limit is the table size: for the three names of CounterType, 0 to 2 are accepted, and 3 or
  // -1 give nothing.
  if (value < 0 || static_cast<size_t>(value) >= EnumNames<E>::names.size()) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace Tavrin
