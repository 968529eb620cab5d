/*
 * Passes each pad action on to the tip box, provided that both a player and a box are present.
 */
#include "game/floor/TipBoxFootHold.h"

#include "game/floor/TipBox.h"
#include "game/player/PlayerController.h"

namespace Tavrin {

void TipBoxFootHold::OnInvoke() {
  FootHold::OnInvoke();
  PlayerController* collector = Player();
  TipBox* box = tipBox.Get();
  if (collector && box) box->GetMoney(*collector);
}

}  // namespace Tavrin
