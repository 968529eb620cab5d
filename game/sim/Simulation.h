#pragma once
// One simulated game: the real game on the shipped content, headless (no window, sound on the
// headless backend, progress in a scratch folder), played by the SimBot on stage N at fixed
// frame times, recorded by the SimRecorder. Same options and seed, same timeline.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/sim/SimTimeline.h"
#include "game/sim/UpgradePolicy.h"

namespace Engine {
class Application;
}

namespace Tavrin::Sim {

struct SimProgress {
  int32_t stage = 1;
  float gameSeconds = 0.0f;
  float minutes = 0.0f;  ///< Game time asked for. [min]
  int32_t unlocks = 0;
  int32_t coinPlaces = 0;
  int32_t money = 0;
};

struct SimOptions {
  int32_t stage = 1;      ///< 1 is the first stage (the first file of assets/Stages).
  float minutes = 60.0f;  ///< Game time to play at most. [min, > 0]
  uint32_t seed = 1;
  UpgradePolicy policy = UpgradePolicy::Sensible;
  std::optional<std::filesystem::path> assetDirectory;  ///< The game's content; else found as the game finds it.
  float frameSeconds = 1.0f / 30.0f;                    ///< Game time per frame, as the game runs. [s]
  bool stopWhenComplete = true;                         ///< End once every coin place is bought.
  /// Takes the store's census of items and money (StoreCensus) once a game minute and at the
  /// end; what does not balance goes into the timeline's problems.
  bool census = true;
  /// Told about once a game minute.
  std::function<void(const SimProgress&)> progress;
  /// Called after every frame of play with the game time it ended at (for checks of the run).
  std::function<void(Engine::Application&, float now)> afterFrame;
};

struct SimResult {
  SimTimeline timeline;
  std::string error;  ///< Why the game could not be played; empty when it was.
  bool Ok() const { return error.empty(); }
};

SimResult RunSimulation(const SimOptions& options);

}  // namespace Tavrin::Sim
