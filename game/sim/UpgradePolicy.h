#pragma once
// How the simulated player spends on upgrades and hires (the player office's speed and capacity,
// the staff office's hires, speed and capacity): never, "sensibly" (only what costs well under
// what is still to pay on the next coin place), or everything as soon as it is affordable.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tavrin::Sim {

enum class UpgradePolicy : int32_t { None = 0, Sensible = 1, Every = 2 };

/// "none", "sensible", "every".
std::string_view ToString(UpgradePolicy policy);
/// The policy with that name; nothing for any other text.
std::optional<UpgradePolicy> ParseUpgradePolicy(std::string_view name);

/// A sensible player buys an upgrade only while its price is at most this share of what is still
/// to pay on the next coin place.
inline constexpr float SensibleShareOfNextPlace = 0.5f;

/// Whether a player of this policy buys an upgrade of price now, holding money, with
/// nextPlaceLeft still to pay on the next coin place (0 once every place is bought).
bool WantsUpgrade(UpgradePolicy policy, int32_t price, int32_t money, int32_t nextPlaceLeft);

}  // namespace Tavrin::Sim
