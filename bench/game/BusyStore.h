#pragma once
// The shipped first stage as a busy store, for benchmarks: the real game (progress in a fresh
// folder of its own, the shipped assets), every coin place bought in order, production staff
// hired, both cashiers at work, and a scripted player who keeps the cafe supplied and collects
// the money, going from pad to pad like a player who knows the store.
// - Pace: at the stage's own pace a customer comes every 5.4 s with every table open (what the
//   balance simulator plays); at rush pace every 1.5 s, as fast as the cap of 27 (3 a table) lets
//   them in: the busy store of the frame budget, however quickly the staff serve. After the
//   warm-up about 25 are in the store with 3 staff at either pace, and 18 with 8 staff at rush
//   pace (they serve faster).
// - Building the store and its warm-up step headless; the caller's render phase (if any) draws
//   only the frames it steps itself.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class Application;
class Component;
}  // namespace Engine

namespace Bench {

class BusyStore {
 public:
  static constexpr float FrameSeconds = 1.0f / 30.0f;  ///< The game's target frame.
  enum class Pace { Stage, Rush };

  /// Starts the real game on app (headless audio, no haptics); see Error() when it cannot.
  BusyStore(Engine::Application& app, int32_t productionStaff, Pace pace = Pace::Rush);
  ~BusyStore();
  BusyStore(const BusyStore&) = delete;
  BusyStore& operator=(const BusyStore&) = delete;

  /// Why the store could not be built; empty while all is well.
  const std::string& Error() const { return error; }
  /// Reaches the stage, buys every coin place, hires the staff, sets the pace and plays
  /// warmUpSeconds of game time; false (see Error) when a step does not happen in time.
  bool Build(float warmUpSeconds);
  /// One frame of steady play: the player's next move, then the step with render as its phase.
  void Step(const std::function<void()>& render = {});

  int32_t Customers() const;

 private:
  struct Stop {
    Engine::Ref<Engine::Component> pad;
    int32_t frames;  ///< Frames the player stands there.
  };

  bool Fail(std::string why);
  bool ReachStage();
  bool BuyEveryCoinPlace();
  bool HireStaff();
  bool SetPace();
  void PlanRoute();
  void StepFrames(int32_t frames);

  Engine::Application& app;
  int32_t productionStaff;
  Pace pace;
  std::filesystem::path dataFolder;
  std::string error;
  std::vector<Stop> route;
  size_t stop = 0;
  int32_t framesLeft = 0;
};

}  // namespace Bench
