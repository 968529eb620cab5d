#pragma once
// What one simulated game produced, in game time from the moment the stage was up: the unlocks,
// money every 10 s, every sale and upgrade, how busy the player was, the customers' visits,
// agents that got stuck, and the problems the run's checks found.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/sim/Errand.h"
#include "game/sim/UpgradePolicy.h"

namespace Tavrin::Sim {

struct UnlockRecord {
  int32_t order = 0;
  std::string type;  ///< The coin place's type.
  std::string name;  ///< The coin place's object name.
  int32_t price = 0;
  float time = 0.0f;  ///< [s]
  bool cafe = false;  ///< One of the cafe's places.
};

struct MoneySample {
  float time = 0.0f;            ///< [s]
  int32_t money = 0;            ///< In hand.
  int64_t earned = 0;           ///< Collected by the player so far.
  int64_t takings = 0;          ///< Paid by customers so far (sales and tips).
  int64_t spentOnPlaces = 0;    ///< Paid into coin places so far.
  int64_t spentOnUpgrades = 0;  ///< Paid in the offices so far.
};

struct SaleRecord {
  float time = 0.0f;  ///< [s]
  std::string counter;
  std::string item;  ///< The kind the customer bought.
  int32_t count = 0;
  int32_t amount = 0;  ///< Money the counter's pile received.
};

struct TipRecord {
  float time = 0.0f;  ///< [s]
  int32_t table = 0;
  int32_t amount = 0;
};

struct UpgradeRecord {
  float time = 0.0f;  ///< [s]
  std::string upgrade;
  int32_t level = 0;  ///< The level (or staff count) reached.
  int32_t price = 0;
};

struct CustomerVisit {
  int32_t customer = 0;  ///< Running number of the visit.
  std::string item;      ///< What it took (empty when it left without).
  float arrived = 0.0f;  ///< [s]
  float queued = -1.0f;  ///< Joined a counter's queue; -1 never. [s]
  float paid = -1.0f;    ///< [s]; -1 never.
  float left = -1.0f;    ///< [s]; -1 still in the store at the end.
};

struct StuckAgent {
  std::string agent;  ///< Object name.
  std::string kind;   ///< Customer, Production, Vendor, Casher.
  std::string state;
  std::string behavior;  ///< The behaviour it was stuck in.
  float since = 0.0f;    ///< [s]
  float seconds = 0.0f;  ///< How long it stayed stuck (until it moved on or the run ended). [s]
  Engine::Vector3 at;
};

struct SimTimeline {
  // The run.
  int32_t stage = 1;
  UpgradePolicy policy = UpgradePolicy::Sensible;
  uint32_t seed = 1;
  float minutes = 0.0f;        ///< The game time asked for. [min]
  float endTime = 0.0f;        ///< Game time simulated. [s]
  float completeTime = -1.0f;  ///< Every coin place bought; -1 not within the run. [s]
  float targetTime = 1800.0f;  ///< The stage's target: complete within this. [s]
  int32_t coinPlaceCount = 0;  ///< Coin places of the stage.
  int32_t cafePlaceCount = 0;  ///< Of those, the cafe's.
  double realSeconds = 0.0;    ///< Wall-clock time the run took. [s]

  std::vector<UnlockRecord> unlocks;
  std::vector<MoneySample> money;
  std::vector<SaleRecord> sales;
  std::vector<TipRecord> tips;
  std::vector<UpgradeRecord> upgrades;
  std::vector<float> idleSecondsByMinute;  ///< Seconds of each game minute the player idled.
  std::vector<CustomerVisit> visits;
  std::vector<StuckAgent> stuck;
  std::array<float, ErrandKindCount> secondsByErrand{};
  int32_t abandonedWalks = 0;
  /// What the run's checks found wrong (stuck agents, the store's census); empty when sound.
  std::vector<std::string> problems;

  bool IsComplete() const { return completeTime >= 0.0f; }
  /// The player's idle share of game minutes [from, to). [0..1]
  float IdleShare(int32_t fromMinute, int32_t toMinute) const;
  /// Money customers paid in game time [from, to) seconds, per minute.
  float TakingsPerMinute(float from, float to) const;
};

}  // namespace Tavrin::Sim
