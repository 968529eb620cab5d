/*
 * Hides a building whose coin place is not yet bought, in a single check at start once the flow
 * and scene data are ready.
 */
#include "game/flow/Office.h"

#include "engine/core/GameObject.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/DebugManagement.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

void Office::Start() { StartRoutine(StartUp()); }

Engine::Routine Office::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsFlowReady);
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const CoinPlace* place = coinPlace.Get();
  if (!flow) DebugManagement::WriteDebug("NULL FLOW");
  if (!place) DebugManagement::WriteDebug("NULL COINPLACE");
  // At order 6 a place of order 5 is bought (5 < 5 fails); order 6 is hidden.
  if (flow && place && flow->CoinPlaceOrder() - 1 < place->Order()) GetGameObject().SetActive(false);
}

}  // namespace Tavrin
