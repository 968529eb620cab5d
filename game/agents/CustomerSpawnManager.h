#pragma once
// Brings customers into the store: once the store is built, one customer from the pool at this
// object's position every interval (shorter with more opened tables, never under minSeconds),
// while the customers in the store stay under maxCustomerCountPerTable per opened table. Also
// holds the balloon pictures customers show over their heads.
// - The timer does not run while the store is at the cap.
// - In developer mode, key A spawns one extra customer at once, outside the count.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/ui/Sprite.h"
#include "game/data/Enumerations.h"
#include "game/floor/FloorAgents.h"
#include "game/shell/KeyValuePair.h"

namespace Tavrin {

class CustomerAI;

class CustomerSpawnManager : public Engine::Component, public CustomerCount {
 public:
  // Authored.
  std::vector<KeyTypeValuePair<CustomerBalloonSprite, Engine::Sprite>> balloonSprites;
  const Engine::Template* customerTemplate = nullptr;  ///< A customer (carries a CustomerAI).
  float defaultSpawnTime = 7.0f;                       ///< Interval with no table opened beyond the first. [s, > 0]
  float decreaseRatio = 0.2f;                          ///< Interval shortening per opened table. [s]
  float minSeconds = 3.0f;                             ///< Shortest interval. [s]
  int32_t maxCustomerCountPerTable = 3;
  /// A customer wants 1 to this many items of its kind (one box of small chocolates, one or two
  /// cups whatever this says). [>= 1]
  int32_t mostItemsPerCustomer = 1;

  CustomerSpawnManager();

  int32_t GetCustomerCount() const { return customerCount; }
  /// Seconds since the last spawn check.
  float Time() const { return time; }
  /// The interval for the flow manager's current opened-table count.
  float SpawnInterval() const;
  /// The most customers counted in the store at once for the current opened-table count.
  int32_t CustomerCap() const;

  void AddCustomerCount();
  /// One customer fewer, never below 0.
  void SubCustomerCount() override;
  /// The picture of the first entry for type, or nullptr when there is none.
  const Engine::Sprite* GetSprite(CustomerBalloonSprite type) const;

  void Update() override;

 private:
  /// A customer from the pool at this position, sent on its way; nullptr without pool or template.
  CustomerAI* Spawn();
  /// The flow manager's opened tables beyond the first (0 with only the first; -1 before any).
  int32_t OpenedTableIndex() const;

  int32_t customerCount = 0;  ///< Customers counted as in the store. [>= 0]
  float time = 0.0f;          ///< Since the last spawn check. [s]
};

}  // namespace Tavrin
