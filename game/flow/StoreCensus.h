#pragma once
// A count of everything the running store handles, for tests and the balance simulator: every
// item the pool has handed out must be held by exactly one holder (a shelf, a table or other
// storage, a hand, a cart, a box, a bag being packed, a cafe table, a machine, a money pile) or
// be on its way back to the pool; every idle item must be held by nobody; and every coin a
// customer paid since the census began must be on a pile or handed to the player.
// - Holders are read through their own views; nothing is changed.
// - A box counts as in the hands of the customer it grows on (it is pushed into the hands once
//   full).
// - Taking a census walks every object of the running scenes: call it now and then, not every
//   frame.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/Enumerations.h"

namespace Engine {
class Application;
}

namespace Tavrin {

/// One item the census cannot account for.
struct CensusItemFault {
  ChocoType kind = ChocoType::MAX;
  std::string item;     ///< The item's object name.
  std::string where;    ///< Where it was seen: its holders, or its parent when nothing holds it.
  std::string problem;  ///< What is wrong ("held by nothing", "held twice", ...).
};

/// Money since the census began. [money]
struct CensusMoney {
  int64_t paid = 0;                        ///< Paid onto counters' and tip boxes' piles by customers.
  int64_t onPiles = 0;                     ///< Change of the money lying on those piles.
  int64_t collected = 0;                   ///< Handed from the piles to the player.
  std::vector<std::string> uncollectable;  ///< Piles holding money with no note left to collect it by.

  /// Paid money that is neither on a pile nor with the player (negative: money from nowhere).
  int64_t Difference() const { return paid - onPiles - collected; }
};

struct StoreCensusReport {
  int32_t itemsOut = 0;   ///< Items handed out by the pool.
  int32_t itemsIdle = 0;  ///< Items waiting in the pool.
  std::vector<CensusItemFault> items;
  CensusMoney money;

  bool Balances() const { return items.empty() && money.Difference() == 0 && money.uncollectable.empty(); }
  /// One line per fault (at most maxLines item lines), empty when everything balances.
  std::string Describe(size_t maxLines = 10) const;
};

class StoreCensus {
 public:
  /// Takes the money on the piles and what they have taken in and handed out so far as the
  /// baseline of later counts.
  explicit StoreCensus(Engine::Application& app);

  /// Counts items and money now.
  StoreCensusReport Take() const;

 private:
  struct PileFigures {
    int64_t money = 0;
    int64_t paidIn = 0;
    int64_t handedOut = 0;
  };
  PileFigures Piles() const;

  Engine::Application& app;
  PileFigures baseline;
};

}  // namespace Tavrin
