#pragma once
#include "engine/math/Vector.h"
#include "game/data/SaveLoadDataBase.h"

namespace Tavrin {

/// The player's levels, money and floor position in one stage.
class PlayerInfoData : public SaveLoadDataBase {
 public:
  int32_t moveSpeedLevel = 0;
  int32_t stackLevel = 0;
  int32_t money = 0;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  int32_t MoveSpeedLevel() const { return moveSpeedLevel; }
  int32_t StackLevel() const { return stackLevel; }
  int32_t Money() const { return money; }
  Engine::Vector3 GetPlayerPos() const { return {x, y, z}; }

  /// Sets both levels and the floor position; the height is always stored as 0.
  void UpdateData(int32_t newMoveSpeedLevel, int32_t newStackLevel, Engine::Vector3 postion);
  void UpdateMoney(int32_t newMoney) { money = newMoney; }
  /// True when the store holds "PlayerInfo" followed by the stage index.
  static bool HasData(const Engine::PrefsStore& store, int32_t index);

  Engine::JsonWriter GetJson() const override;
  void ParseData(const Engine::JsonValue& json) override;
  void SetDeafultData() override;
};

}  // namespace Tavrin
