#pragma once
// The store's toilets, and which one can be used next.
#include <vector>

#include "engine/core/Component.h"
#include "game/agents/Toilet.h"

namespace Tavrin {

class ToiletManager : public Engine::Component {
 public:
  // Authored.
  std::vector<Engine::Ref<Toilet>> toilets;
  float useTime = 0.0f;  ///< Length of a visit. [s] Read by nothing yet.

  float UseTime() const { return useTime; }
  /// The first toilet, in list order, that is neither in use nor dirty; false with nullptr when
  /// there is none.
  bool GetCanUseToilet(Toilet*& toilet) const;
};

}  // namespace Tavrin
