#pragma once
// Writes down what happens in a simulated game, frame by frame, into its timeline: coin places
// bought, the player's money and what customers paid (sampled every 10 s), each sale and tip,
// each upgrade, the player's idle seconds, the customers' visits and stuck agents.
// - Customers' payments are measured where the money lands: a counter's pile (or a tip box)
//   grows by the payment, less what the player standing on its money pad took in that frame.
// - Money the player gains is "earned"; money it loses went into a coin place, or into an
//   office when a level or hire came with it.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/sim/SimTimeline.h"
#include "game/sim/StorePlaces.h"
#include "game/sim/StuckAgentWatch.h"

namespace Engine {
class Application;
}

namespace Tavrin {
class CustomerAI;
}

namespace Tavrin::Sim {

class SimRecorder {
 public:
  static constexpr float SampleSeconds = 10.0f;

  explicit SimRecorder(SimTimeline& timeline_) : timeline(timeline_) {}

  /// The stage is up: its places and starting values, game time 0.
  void Begin(const StorePlaces& places);
  /// After a frame that ended at game time now and lasted frameSeconds; playerIdle: the bot had
  /// nothing to do in it.
  void Observe(Engine::Application& app, float now, float frameSeconds, bool playerIdle);
  /// The run ends at game time now.
  void End(float now);
  /// Every coin place of the stage is bought.
  bool IsStageComplete() const;

 private:
  struct Levels {
    int32_t playerSpeed = 0;
    int32_t playerCapacity = 0;
    int32_t staffCount = 0;
    int32_t staffSpeed = 0;
    int32_t staffCapacity = 0;
  };
  struct TrackedCustomer {
    Engine::Ref<CustomerAI> customer;
    bool active = false;
    int32_t visit = -1;  ///< Its visit in the timeline while in the store.
  };

  static Levels ReadLevels();
  void ObserveUnlocks(float now);
  /// Money each counter and tip box received this frame.
  void ObservePayments(float now, int32_t playerGain);
  void ObserveCustomers(Engine::Application& app, float now);
  void ObserveUpgrades(float now, int32_t playerLoss);
  void Sample(float now);

  SimTimeline& timeline;
  StorePlaces places;
  StuckAgentWatch stuckWatch;
  std::vector<bool> bought;            ///< Per coin place of places.
  std::vector<int32_t> pileMoney;      ///< Per counter of places, after the last frame.
  std::vector<int32_t> paidToCounter;  ///< Per counter: received this frame, not yet booked as a sale.
  std::vector<int32_t> tipMoney;       ///< Per cafe table of places.
  std::vector<TrackedCustomer> customers;
  Levels levels;
  int32_t money = 0;
  int64_t earned = 0;
  int64_t takings = 0;
  int64_t spentOnPlaces = 0;
  int64_t spentOnUpgrades = 0;
  float nextSample = 0.0f;
  int32_t framesToRefresh = 0;
};

}  // namespace Tavrin::Sim
