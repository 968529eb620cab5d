#pragma once
// The player's two upgradable values, derived from the levels the flow manager keeps.
#include <cstdint>

#include "engine/math/Mathf.h"
#include "game/data/PlayData.h"

namespace Tavrin {

class PlayerStat {
 public:
  /// The fresh player's values: PlayerDefaultSpeed and PlayerDefaultStack.
  PlayerStat()
      : speed(Data::PlayData::AbilityData::PlayerDefaultSpeed()),
        stack(Data::PlayData::AbilityData::PlayerDefaultStack()) {}

  float Speed() const { return speed; }
  int32_t Stack() const { return stack; }

  /// speed = PlayerDefaultSpeed + PlayerSpeedIncreaseScale x level.
  void StatUpSpeed(int32_t level) {
    speed = Data::PlayData::AbilityData::PlayerDefaultSpeed() +
            Data::PlayData::AbilityData::PlayerSpeedIncreaseScale() * static_cast<float>(level);
  }
  /// stack = PlayerDefaultStack + level x PlayerStackIncreaseScale (saturating).
  void StatUpStack(int32_t level) {
    const int64_t value = static_cast<int64_t>(Data::PlayData::AbilityData::PlayerDefaultStack()) +
                          static_cast<int64_t>(level) * Data::PlayData::AbilityData::PlayerStackIncreaseScale();
    stack = Engine::Mathf::TruncateToInt32(static_cast<double>(value));
  }

 private:
  float speed;    ///< Walking speed; velocity = direction x speed x fixed step.
  int32_t stack;  ///< Carrying capacity in slots.
};

}  // namespace Tavrin
