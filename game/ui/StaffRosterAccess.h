#pragma once
// How the offices and the test panel reach the stage's staff roster.
#include <cstdint>

namespace Tavrin {

class StaffManager;

/// The stage's staff roster (ManagerTable), or nullptr.
StaffManager* StaffRoster();
/// Production staff hired so far; 0 without a roster.
int32_t ProductionStaffCount();

}  // namespace Tavrin
