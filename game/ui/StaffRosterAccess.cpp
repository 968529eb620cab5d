/*
 * Looks up the staff roster afresh on each call, so callers keep no pointer and a missing roster
 * counts as zero.
 */
#include "game/ui/StaffRosterAccess.h"

#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

StaffManager* StaffRoster() { return ManagerTable::StaffManager(); }

int32_t ProductionStaffCount() {
  const StaffManager* roster = StaffRoster();
  return roster ? roster->GetStaffCount(Const::StaffKey::Production) : 0;
}

}  // namespace Tavrin
