#pragma once
// Restored values are checked against what the game can reach; a value that had to change is
// named in one error line with its record's key, so a damaged save is seen and never played as
// it stands.
#include <cstdint>
#include <string_view>

namespace Tavrin {

/// value brought into low..high (a high below low counts as low). When it changed, logs
/// "Saved PlayerInfo0 money -5 is outside 0..2147483647; 0 is used".
int32_t ClampRestored(int32_t value, int32_t low, int32_t high, std::string_view recordKey, std::string_view field);

}  // namespace Tavrin
