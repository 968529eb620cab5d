#pragma once
// A building a coin place unlocks: it hides itself at start until its coin place is bought.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tavrin {

class CoinPlace;

class Office : public Engine::Component {
 public:
  Engine::Ref<Tavrin::CoinPlace> coinPlace;  ///< Authored: the place that builds it.

  void Start() override;

 private:
  Engine::Routine StartUp();
};

}  // namespace Tavrin
