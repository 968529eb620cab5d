#pragma once
// The tip box's pad: each action hands the top layer of the tips to the player on it.
#include "engine/core/Object.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

class TipBox;

class TipBoxFootHold : public FootHold {
 public:
  Engine::Ref<TipBox> tipBox;  ///< Authored.

  void OnInvoke() override;
};

}  // namespace Tavrin
