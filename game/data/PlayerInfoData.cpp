/*
 * Moves the player's levels, money and position between the record and its JSON object. GetJson
 * and ParseData must use the same six keys, since a key that only the writer knows is never read
 * back. Load in the base class ends in either ParseData or SetDeafultData, and each of them sets
 * all six fields.
 */
#include "game/data/PlayerInfoData.h"

#include <fmt/format.h>

#include "engine/prefs/PrefsStore.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/shell/DebugManagement.h"

namespace Tavrin {

void PlayerInfoData::UpdateData(int32_t newMoveSpeedLevel, int32_t newStackLevel, Engine::Vector3 postion) {
  moveSpeedLevel = newMoveSpeedLevel;
  stackLevel = newStackLevel;
  x = postion.x;
  y = 0.0f;
  z = postion.z;
}

bool PlayerInfoData::HasData(const Engine::PrefsStore& store, int32_t index) {
  // Tests only that the key exists; a record whose text cannot be parsed still counts as present.
  return store.HasKey(fmt::format("{0}{1}", Const::SaveDataKey::PlayerInfo, index));
}

Engine::JsonWriter PlayerInfoData::GetJson() const {
  Engine::JsonWriter json;
  json.Int("moveSpeedLevel", moveSpeedLevel)
      .Int("stackLevel", stackLevel)
      .Int("money", money)
      .Float("x", x)
      .Float("y", y)
      .Float("z", z);
  DebugManagement::WriteDebug("Player Info Data : {0}", json);
  return json;
}

void PlayerInfoData::ParseData(const Engine::JsonValue& json) {
  const SavedFields fields = Fields(json);
  moveSpeedLevel = fields.Int("moveSpeedLevel");
  stackLevel = fields.Int("stackLevel");
  money = fields.Int("money");
  x = fields.Float("x");
  y = fields.Float("y");
  z = fields.Float("z");
}

void PlayerInfoData::SetDeafultData() {
  moveSpeedLevel = 0;
  stackLevel = 0;
  // The one default taken from the balance configuration; the other fields start at 0.
  money = Data::PlayData::AbilityData::playerDefaultMoney();
  x = y = z = 0.0f;
}

}  // namespace Tavrin
