/*
 * Names the spending policies, reads them back from text and decides for a single upgrade whether
 * to buy it.
 */
#include "game/sim/UpgradePolicy.h"

namespace Tavrin::Sim {

std::string_view ToString(UpgradePolicy policy) {
  switch (policy) {
    case UpgradePolicy::None:
      return "none";
    case UpgradePolicy::Sensible:
      return "sensible";
    case UpgradePolicy::Every:
      return "every";
  }
  return "none";
}

std::optional<UpgradePolicy> ParseUpgradePolicy(std::string_view name) {
  for (UpgradePolicy policy : {UpgradePolicy::None, UpgradePolicy::Sensible, UpgradePolicy::Every}) {
    // Compares with ToString, so both directions share one spelling; case matters.
    if (name == ToString(policy)) return policy;
  }
  return std::nullopt;
}

bool WantsUpgrade(UpgradePolicy policy, int32_t price, int32_t money, int32_t nextPlaceLeft) {
  if (price > money || price < 0) return false;
  switch (policy) {
    case UpgradePolicy::None:
      return false;
    case UpgradePolicy::Sensible:
      // With 100 left to pay the limit is 50: a price of 50 passes, 51 does not.
      return static_cast<float>(price) <= SensibleShareOfNextPlace * static_cast<float>(nextPlaceLeft);
    case UpgradePolicy::Every:
      return true;
  }
  return false;
}

}  // namespace Tavrin::Sim
