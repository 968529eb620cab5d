#pragma once
// Developer mode (--dev): shortcuts for testing the game (a customer on key A, the test panel on
// F1). Off in a normal game; a run-wide service holds the switch.
#include "engine/core/Application.h"

namespace Tavrin {

struct DeveloperMode {
  bool enabled = false;
};

inline bool IsDeveloperMode(const Engine::Application& app) {
  const DeveloperMode* mode = const_cast<Engine::Application&>(app).Services().Find<DeveloperMode>();
  return mode && mode->enabled;
}

}  // namespace Tavrin
