#pragma once
// The money pad beside a counter: each action hands the top layer of the counter's pile to the
// player standing on it.
#include "engine/core/Object.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

class Counter;

class MoneyFootHold : public FootHold {
 public:
  Engine::Ref<Counter> targetCounter;  ///< Authored.

  void OnInvoke() override;
};

}  // namespace Tavrin
