/*
 * Runs the base pad action first, then lets the counter pay only if player and counter both exist.
 */
#include "game/floor/MoneyFootHold.h"

#include "game/floor/Counter.h"
#include "game/player/PlayerController.h"

namespace Tavrin {

void MoneyFootHold::OnInvoke() {
  FootHold::OnInvoke();
  PlayerController* collector = Player();
  Counter* counter = targetCounter.Get();
  if (collector && counter) counter->GetMoney(*collector);
}

}  // namespace Tavrin
