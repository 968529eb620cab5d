#pragma once
// The counter where customers with hot-chocolate cups pay (counter kind Cafe). It behaves as
// every other counter; its own type lets the cafe's coin place and the checkout find it.
#include "game/floor/Counter.h"

namespace Tavrin {

class CafeCounter : public Counter {};

}  // namespace Tavrin
