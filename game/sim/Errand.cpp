/*
 * Gives each errand kind its name as text, spelled like the enumerator. The views point at string
 * literals, so they stay valid for the whole run.
 */
#include "game/sim/Errand.h"

namespace Tavrin::Sim {

std::string_view ToString(ErrandKind kind) {
  switch (kind) {
    case ErrandKind::Idle:
      return "Idle";
    case ErrandKind::PayCoinPlace:
      return "PayCoinPlace";
    case ErrandKind::Upgrade:
      return "Upgrade";
    case ErrandKind::Serve:
      return "Serve";
    case ErrandKind::Collect:
      return "Collect";
    case ErrandKind::CollectTips:
      return "CollectTips";
    case ErrandKind::Fetch:
      return "Fetch";
    case ErrandKind::Stock:
      return "Stock";
    case ErrandKind::FeedMachine:
      return "FeedMachine";
    case ErrandKind::TakeCups:
      return "TakeCups";
    case ErrandKind::ClearTrash:
      return "ClearTrash";
    case ErrandKind::BinTrash:
      return "BinTrash";
  }
  // Reached only by a value outside the enumerators, such as a cast from 12, which then reads as
  // Idle.
  return "Idle";
}

}  // namespace Tavrin::Sim
