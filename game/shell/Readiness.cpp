/*
 * Answers whether start-up has got far enough by looking up the managers in their tables on each
 * call. A missing manager counts as not ready yet, so callers can poll from the first frame on.
 * Nothing is cached here.
 */
#include "game/shell/Readiness.h"

#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin::Readiness {

bool IsGlobalDataLoaded() {
  const GlobalDataManager* data = GlobalManagerTable::GlobalDataManager();
  return data && data->IsLoadEnd();
}

bool IsSceneDataReady() {
  const InGameDataManager* data = ManagerTable::InGameDataManager();
  return data && data->IsInitEnd();
}

bool IsFlowReady() {
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  return flow && flow->IsInitEnd();
}

GameProgressData* SceneStageProgress() {
  const InGameDataManager* data = ManagerTable::InGameDataManager();
  // A manager that exists but has no progress yet also falls through to the global lookup.
  if (data && data->StageProgress()) return data->StageProgress();
  // A scene without a data manager of its own (a test fixture) belongs to the current stage.
  GlobalDataManager* global = GlobalManagerTable::GlobalDataManager();
  return global ? global->GameProgressData() : nullptr;
}

}  // namespace Tavrin::Readiness
