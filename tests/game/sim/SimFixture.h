#pragma once
// Options of a simulated game on the shipped content, for the simulator's tests.
#include <cstdlib>
#include <filesystem>

#include "game/sim/Simulation.h"

namespace Tavrin::Sim::Testing {

inline SimOptions ShippedGame(float minutes, UpgradePolicy policy = UpgradePolicy::Sensible, uint32_t seed = 1) {
  const char* source = std::getenv("TAVRIN_SOURCE_DIR");
  SimOptions options;
  options.assetDirectory = std::filesystem::path(source ? source : ".") / "assets";
  options.minutes = minutes;
  options.policy = policy;
  options.seed = seed;
  return options;
}

}  // namespace Tavrin::Sim::Testing
