#pragma once
// A player on the shipped stage doing only what a player must once the store is built: serve at
// the cafe counter (it has no cashier), feed the hot-chocolate machine when its input runs low,
// carry the trash of dirty cafe tables to the bin, and collect the money piles and tip boxes now
// and then. Between two pads it stands off the floor for the time the walk would take.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "tests/game/stages/RunningGame.h"

namespace Tavrin::Testing {

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(RunningGame& game);

  /// One frame of the player's work (call before stepping the world).
  void Update();
  /// Seconds of game time spent on each kind of chore.
  struct Times {
    float serving = 0.0f, feeding = 0.0f, cleaning = 0.0f, collecting = 0.0f, walking = 0.0f;
  };
  const Times& Spent() const { return spent; }

 private:
  enum class Chore { None, Serve, FetchChocolate, Feed, Clean, Throw, Collect };
  struct Task {
    Chore chore = Chore::None;
    const Engine::Component* pad = nullptr;
    std::function<bool()> done;
    float seconds = 0.0f;  ///< Longest stay on the pad. [s]
  };

  Task NextTask();
  void Begin(Task task);
  float& TimeOf(Chore chore);

  RunningGame& game;
  Task task;
  float onPad = 0.0f;         ///< Time on the current pad. [s]
  float walkLeft = 0.0f;      ///< Time left of the walk to the current pad. [s]
  float sinceCollect = 0.0f;  ///< [s]
  Engine::Vector3 lastPad;
  Times spent;
};

}  // namespace Tavrin::Testing
