#pragma once
// Plays a stage forward for a picture: once the first stage has started it travels to the wanted
// stage (bought for it) when that is another one, pays the coin places in their order (with money
// it hands the player) until the wanted number is bought, stocks every open table from its shelf
// by standing the player on their pads, then parks the player where the picture should centre.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Tavrin {
class CoinPlace;
}

namespace Tavrin::Screenshots {

class UnlockDirector : public Engine::Component {
 public:
  int32_t stage = 0;                  ///< Stage index to play.
  int32_t unlocks = 0;                ///< Coin places to buy, in order.
  Engine::Vector3 parkAt{0, 0, 4.5f};  ///< Where the player stands for the picture. [m]

  /// Every wanted coin place is bought and the player is parked.
  bool Done() const { return done; }
  void Update() override;

 private:
  /// Puts the player on the pad of the coin place next in order, with the money it takes; the
  /// place, or nullptr when none is showing.
  CoinPlace* StepToNextCoinPlace();
  /// The pads to stand on, shelf then table, for every open table whose shelf is open.
  void PlanStocking();

  struct Stop {
    Engine::Vector3 position;
    int32_t frames;
  };
  std::vector<Stop> stocking;  ///< Still to visit, the next one last.
  bool stockingPlanned = false;
  bool travelling = false;
  CoinPlace* paying = nullptr;  ///< Lives as long as the stage, which outlives this director's work.
  int32_t bought = 0;
  int32_t waitFrames = 0;
  bool done = false;
};

}  // namespace Tavrin::Screenshots
