#pragma once
// What the simulated player does next, as a new player who has learnt the store would: throw
// trash away, buy the next coin place once the money is there (or an upgrade, as its policy
// says), collect money when that pays for the place, clear a cafe table when no seat is free,
// serve waiting customers where no cashier works, put carried goods on the emptiest table of
// their kind, run the cafe (cups, trash), and restock the emptiest table; with nothing of that
// to do it waits at a counter.
#include <vector>

#include "game/sim/Errand.h"
#include "game/sim/UpgradePolicy.h"

namespace Engine {
class Application;
}

namespace Tavrin::Sim {

struct StorePlaces;

struct ChoiceContext {
  Engine::Application& app;
  const StorePlaces& places;
  UpgradePolicy policy = UpgradePolicy::None;
  bool playerOfficeReady = true;  ///< Not just left with nothing bought.
  bool staffOfficeReady = true;
  bool carryingForMachine = false;  ///< The chocolates in hand were fetched for the machine.
  /// Counters whose queue did not move while the player served there lately.
  std::vector<const Counter*> stalledCounters;
};

/// Restocking (display tables, the cafe's cup table and machine) starts below this share.
inline constexpr float RestockShare = 0.5f;
/// With nothing more pressing, tables are topped up below this share.
inline constexpr float TopUpShare = 0.9f;

/// The next errand; an Idle one when there is nothing to do.
Errand ChooseErrand(const ChoiceContext& context);

/// Money still to pay on the coin place next in order; 0 when none shows.
int32_t NextPlaceLeft(const StorePlaces& places);

}  // namespace Tavrin::Sim
