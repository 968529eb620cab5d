#pragma once
// The start-up chain every stage object waits on, one flag after the other, polled once per frame:
//   co_await Engine::WaitUntil(Readiness::IsFlowReady);
// and the stage progress an object of the stage scene takes once the scene data is ready.
namespace Tavrin {
class GameProgressData;
}

namespace Tavrin::Readiness {

/// GlobalDataManager.IsLoadEnd: every stage's progress and the stage record are loaded.
bool IsGlobalDataLoaded();
/// InGameDataManager.IsInitEnd: definitions loaded, counters and shelves registered.
bool IsSceneDataReady();
/// InGameFlowManager.IsInitEnd: money, levels, opened tables and the coin-place order restored.
bool IsFlowReady();
/// The progress of the stage whose scene is running, as its InGameDataManager took it at set-up
/// (the current stage's before that; nullptr before the progress is loaded). Scene objects take
/// it in their set-up and keep it, so that nothing they write later can land in another stage.
GameProgressData* SceneStageProgress();

}  // namespace Tavrin::Readiness
