#pragma once
// The simulated player: each frame, before the game steps, it picks an errand when it has none
// (ErrandChoice), walks there along the navigation mesh with its finger on the joystick, stands
// on the pad until the errand is done or its patience runs out, and in an office taps the buy
// buttons its policy wants, then the close button. It never moves the player or changes the
// game's state by itself: everything goes through the joystick and the buttons.
// - A walk that stops making headway (a body in the way, a door) is planned again from where
//   the player stands; one that keeps failing is given up and counted.
// - An office popup met on the way (the route crossed an office pad) is closed again.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/sim/Errand.h"
#include "game/sim/FingerSteering.h"
#include "game/sim/StorePlaces.h"
#include "game/sim/UpgradePolicy.h"
#include "game/sim/WalkRoute.h"

namespace Engine {
class Application;
}

namespace Tavrin::Sim {

class SimBot {
 public:
  explicit SimBot(UpgradePolicy policy_) : policy(policy_) {}

  /// Finds the running stage's places; call once the stage is up, and after a stage change.
  void Survey(Engine::Application& app);
  /// One frame of play, at game time now; call before each frame.
  void Act(Engine::Application& app, float now);

  /// This frame the player had nothing worth doing.
  bool IsIdle() const { return idle; }
  ErrandKind CurrentKind() const { return errand.kind; }
  /// Walks given up because the player made no headway.
  int32_t AbandonedWalks() const { return abandonedWalks; }
  /// Seconds spent on each kind of errand, walking included (index: ErrandKind).
  const std::array<float, ErrandKindCount>& SecondsByKind() const { return secondsByKind; }

 private:
  enum class Phase : int32_t { Choosing, Walking, Standing, InOffice };

  void Choose(Engine::Application& app, float now);
  void Walk(Engine::Application& app, float now);
  void Stand(float now);
  void VisitOffice(Engine::Application& app, float now);
  /// Closes an office popup the errand did not ask for; true while one is open.
  bool CloseStrayOffice(Engine::Application& app, float now);
  void Finish(float now);
  Engine::Vector3 PlayerPosition() const;

  UpgradePolicy policy;
  StorePlaces places;
  FingerSteering finger;
  WalkRoute route;
  Errand errand;
  Phase phase = Phase::Choosing;
  float phaseSince = 0.0f;      ///< When the current phase began. [s]
  float lastFrame = -1.0f;      ///< Game time of the previous Act. [s]
  float bestRemaining = 0.0f;   ///< Shortest walk left seen since the last headway check. [m]
  float headwaySince = 0.0f;    ///< When the walk last made headway. [s]
  int32_t replans = 0;          ///< Replans of this walk without headway.
  float nextTap = 0.0f;         ///< Office: when the next tap may come. [s]
  bool officeShown = false;     ///< Office: its popup has opened during this visit.
  int32_t officePurchases = 0;  ///< Office: buys tapped during this visit.
  /// Counters whose queue stood still while served, until when they are left alone. [s]
  std::vector<std::pair<const Counter*, float>> stalledCounters;
  int32_t servedMoney = 0;   ///< Serve: the counter's pile when the player last saw it move.
  float servedSince = 0.0f;  ///< Serve: when the pile last moved. [s]
  float playerOfficeReadyAt = 0.0f;
  float staffOfficeReadyAt = 0.0f;
  bool carryingForMachine = false;
  bool idle = false;
  int32_t abandonedWalks = 0;
  std::array<float, ErrandKindCount> secondsByKind{};
};

}  // namespace Tavrin::Sim
