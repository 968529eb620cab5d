/*
 * Pins the answers of the item-kind predicates, the fixed key texts and the conversions between
 * enumerators, names and numbers. The predicates are checked twice, against a table of expected
 * answers and against the numeric range of the kinds, so the two views of the enumeration have to
 * agree. The conversions are tried with known and unknown input, and the tests share no state.
 */
#include <gtest/gtest.h>

#include "game/data/Const.h"

using namespace Tavrin;

TEST(ConstTest, ItemKindPredicatesFollowTheKindTable) {
  // One row per kind: IsDulcett, IsBrolas, IsMiniDulcettKey, IsMiniBrolaKey, IsMachine.
  struct Row {
    ChocoType type;
    bool dulcett, brolas, miniDulcett, miniBrola, machine;
  };
  // The families overlap: a machine kind also answers to its mini key, so Machine_Brola is brolas,
  // mini brola and machine at once. Cups, money, trash and MAX belong to no family.
  const Row rows[] = {
      {ChocoType::Dulcett, true, false, false, false, false},
      {ChocoType::Glimms_White, true, false, false, false, false},
      {ChocoType::Brolas_Bundle, false, true, false, false, false},
      {ChocoType::Brolas, false, true, false, false, false},
      {ChocoType::MiniChoco_Dulcett, true, false, true, false, false},
      {ChocoType::MiniChoco_Glimms_White, true, false, true, false, false},
      {ChocoType::MiniChoco_Brola, false, true, false, true, false},
      {ChocoType::MiniChoco_Brola_Silver, false, true, false, true, false},
      {ChocoType::Machine_Dulcett, true, false, true, false, true},
      {ChocoType::Machine_Glimms_White, true, false, true, false, true},
      {ChocoType::Machine_Brola, false, true, false, true, true},
      {ChocoType::Machine_Brola_Silver, false, true, false, true, true},
      {ChocoType::HotChocoCup, false, false, false, false, false},
      {ChocoType::Money, false, false, false, false, false},
      {ChocoType::Trash, false, false, false, false, false},
      {ChocoType::MAX, false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(ToString(row.type));
    EXPECT_EQ(Const::Choco::IsDulcett(row.type), row.dulcett);
    EXPECT_EQ(Const::Choco::IsBrolas(row.type), row.brolas);
    EXPECT_EQ(Const::MiniChocoes::IsMiniDulcettKey(row.type), row.miniDulcett);
    EXPECT_EQ(Const::MiniChocoes::IsMiniBrolaKey(row.type), row.miniBrola);
    EXPECT_EQ(Const::Choco::IsMachine(row.type), row.machine);
    EXPECT_EQ(Const::MiniChocoes::IsMiniChoco(row.type), row.miniDulcett || row.miniBrola);
  }
  // Every kind from 7 to 20 travels in bundles, and nothing else does.
  for (int32_t value = 0; value <= 24; ++value) {
    // Both borders are crossed: 6 and 21 must answer false, 7 and 20 true. Renumbering the kinds
    // so that one moves across a border fails here.
    EXPECT_EQ(Const::MiniChocoes::IsMiniChoco(static_cast<ChocoType>(value)), value >= 7 && value <= 20) << value;
  }
}

TEST(ConstTest, KeysAndTexts) {
  EXPECT_EQ(Const::Key::MakeTableKey(0), "Table_0");
  EXPECT_EQ(Const::Key::MakeTableKey(12), "Table_12");
  EXPECT_EQ(Const::StaffKey::GetKey(Const::StaffType::Customer), "");
  EXPECT_EQ(Const::StaffKey::GetKey(Const::StaffType::Vendor), "Vendor");
  EXPECT_EQ(Const::StaffKey::GetKey(Const::StaffType::Production), "Production");
  EXPECT_EQ(Const::StaffKey::GetKey(Const::StaffType::Casher), "Casher");
  EXPECT_EQ(Const::Key::ShoppingBag, "ShopingBag");
  EXPECT_EQ(Const::SaveDataKey::PilledMoneyData, "PilledMoney");
  // A key's text need not equal its constant's name; this one contains a space, so the literal is
  // what has to stay stable.
  EXPECT_EQ(Const::AnimationKey::MoveType, "Move Type");
}

TEST(ConstTest, EnumerationNamesRoundTrip) {
  EXPECT_EQ(ToString(EffectType::AILevelUp), "AILevelUp");
  EXPECT_EQ(ToString(CoinPlaceType::Offfice), "Offfice");
  EXPECT_EQ(ToString(Const::StaffType::Casher), "Casher");
  EXPECT_EQ(EnumFromString<ChocoType>("MiniChoco_Brola_Heart"), ChocoType::MiniChoco_Brola_Heart);
  EXPECT_EQ(EnumFromString<ChocoType>("Chocolate"), std::nullopt);
  EXPECT_EQ(EnumFromValue<CounterType>(2), CounterType::Cafe);
  // 2 has an enumerator, while 3 and -1 have none and must give nullopt instead of an unchecked
  // cast.
  EXPECT_EQ(EnumFromValue<CounterType>(3), std::nullopt);
  EXPECT_EQ(EnumFromValue<CounterType>(-1), std::nullopt);
  EXPECT_EQ(static_cast<int32_t>(CoinPlaceType::CafeMachineLevelUp), 13);
  EXPECT_EQ(ToString(static_cast<ChocoType>(99)), "?");
}
