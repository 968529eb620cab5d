#include "game/flow/CoinPlaceTargets.h"

#include "engine/core/Application.h"

namespace Tavrin {

StaffHiring* FindStaffHiring(const Engine::Application& app) { return app.FindObjectOfType<StaffHiring>(); }

CafeUnlocks* FindCafeUnlocks(const Engine::Application& app) { return app.FindObjectOfType<CafeUnlocks>(); }

HotChocoStation* FindHotChocoStation(const Engine::GameObject& station) {
  return station.GetComponentInChildren<HotChocoStation>(true);
}

}  // namespace Tavrin
