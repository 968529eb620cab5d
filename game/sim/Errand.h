#pragma once
// One thing the simulated player sets out to do: a spot to walk to (a pad) and what it waits for
// while standing there, at most for its patience.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/math/Vector.h"

namespace Tavrin {
class Counter;
class OfficeFootHold;
}  // namespace Tavrin

namespace Tavrin::Sim {

enum class ErrandKind : int32_t {
  Idle = 0,          ///< Nothing worth doing: waiting (at an unstaffed counter when there is one).
  PayCoinPlace = 1,  ///< Paying the next coin place in full.
  Upgrade = 2,       ///< Buying in an office.
  Serve = 3,         ///< Staffing a counter while customers wait there.
  Collect = 4,       ///< Taking a counter's money pile.
  CollectTips = 5,   ///< Taking a cafe table's tips.
  Fetch = 6,         ///< Filling the hands at a stock shelf.
  Stock = 7,         ///< Emptying the hands onto a display table (the cup table too).
  FeedMachine = 8,   ///< Putting chocolates into the cafe's machine.
  TakeCups = 9,      ///< Taking cups from the machine.
  ClearTrash = 10,   ///< Taking a cafe table's trash.
  BinTrash = 11,     ///< Throwing the trash away.
};
inline constexpr int32_t ErrandKindCount = 12;
std::string_view ToString(ErrandKind kind);

struct Errand {
  ErrandKind kind = ErrandKind::Idle;
  Engine::Vector3 spot;              ///< Where to stand. [m]
  std::function<bool()> done;        ///< Standing is over once it holds (never when empty).
  float patience = 1.0f;             ///< The longest stand. [s]
  OfficeFootHold* office = nullptr;  ///< Upgrade: the office pad.
  Counter* counter = nullptr;        ///< Serve: the counter staffed.
  bool feedsMachine = false;         ///< Fetch: the chocolates are for the cafe's machine.
};

}  // namespace Tavrin::Sim
