#pragma once
// The start-up chain every stage object waits on, one flag after the other, polled once per frame:
//   co_await Engine::WaitUntil(Readiness::IsFlowReady);
namespace Tavrin::Readiness {

/// GlobalDataManager.IsLoadEnd: every stage's progress and the stage record are loaded.
bool IsGlobalDataLoaded();
/// InGameDataManager.IsInitEnd: definitions loaded, counters and shelves registered.
bool IsSceneDataReady();
/// InGameFlowManager.IsInitEnd: money, levels, opened tables and the coin-place order restored.
bool IsFlowReady();

}  // namespace Tavrin::Readiness
