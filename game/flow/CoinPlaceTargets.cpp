#include "game/flow/CoinPlaceTargets.h"

#include "engine/core/Application.h"
#include "game/agents/StaffManager.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

StaffHiring* FindStaffHiring(const Engine::Application& app) {
  // The stage's roster; any other implementation in the scene (a stand-in) when it has none.
  if (StaffManager* roster = ManagerTable::StaffManager()) return roster;
  return app.FindObjectOfType<StaffHiring>();
}

CafeUnlocks* FindCafeUnlocks(const Engine::Application& app) { return app.FindObjectOfType<CafeUnlocks>(); }

HotChocoStation* FindHotChocoStation(const Engine::GameObject& station) {
  return station.GetComponentInChildren<HotChocoStation>(true);
}

}  // namespace Tavrin
