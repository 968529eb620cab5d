/*
 * Reads the progress of each stage and the stage record from the preference store at start, writes
 * them back together, and carries out stage changes. LoadAll fills gameProgressDatas and raises
 * isLoadEnd a frame later. LoadSeceneByIndex parks its target in pendingStageIndex, and
 * OnSceneLoaded turns that into curStageIndex once the matching scene arrives. lastSaveImage links
 * SaveAll to HasUnsavedChanges, which compares it with a freshly built image.
 */
#include "game/shell/GlobalDataManager.h"

#include <fmt/format.h>

#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/Curatin.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

Engine::PrefsStore& GlobalDataManager::Store() const {
  Engine::PrefsStore* store = App().Services().Find<Engine::PrefsStore>();
  assert(store && "the app shell installs the preference store before any scene runs");
  return *store;
}

void GlobalDataManager::Awake() {
  sceneLoadedListener = App().Scenes().AddSceneLoadedListener(
      [this](Engine::Scene& scene, Engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void GlobalDataManager::Start() { StartRoutine(LoadAll()); }

void GlobalDataManager::OnDestroy() { App().Scenes().RemoveSceneLoadedListener(sceneLoadedListener); }

void GlobalDataManager::OnSceneLoaded(Engine::Scene& scene) {
  // The name check ignores scenes other than the awaited one. If stage 2 is requested while stage
  // 1 is still loading, pending becomes 2, and the arrival of stage 1 leaves the current stage
  // unchanged.
  if (pendingStageIndex < 0 || scene.Name() != scenes[static_cast<size_t>(pendingStageIndex)]) return;
  curStageIndex = pendingStageIndex;
  pendingStageIndex = -1;
}

Engine::Routine GlobalDataManager::LoadAll() {
  Engine::PrefsStore& store = Store();
  for (size_t index = 0; index < scenes.size(); ++index) {
    gameProgressDatas.push_back(std::make_unique<Tavrin::GameProgressData>(store, static_cast<int32_t>(index)));
  }
  if (store.HasKey(Const::SaveDataKey::StageData)) {
    stageData.Load(store, Const::SaveDataKey::StageData);
  } else {
    stageData.SetDeafultData();
  }
  // The progress is already in memory here; isLoadEnd follows a frame later, after analytics has
  // been initialised.
  co_await Engine::NextFrame{};
  if (auto* analytics = App().Services().Find<Engine::AnalyticsSdk>()) analytics->Initialize();
  isLoadEnd = true;
}

Tavrin::GameProgressData* GlobalDataManager::GameProgressData() { return GameProgressData(curStageIndex); }

Tavrin::GameProgressData* GlobalDataManager::GameProgressData(int32_t stageIndex) {
  // The vector is empty until LoadAll has filled it, so even index 0 gives nullptr before then.
  if (stageIndex < 0 || static_cast<size_t>(stageIndex) >= gameProgressDatas.size()) return nullptr;
  return gameProgressDatas[static_cast<size_t>(stageIndex)].get();
}

void GlobalDataManager::LoadSeceneByIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= scenes.size()) {
    Engine::Log::Error("There is no stage {0} (the game has {1})", index, scenes.size());
    return;
  }
  if (Curatin* curtain = GlobalManagerTable::Curatin()) {
    curtain->FadeIn(scenes[static_cast<size_t>(index)]);
  } else {
    App().Scenes().LoadSceneAsync(scenes[static_cast<size_t>(index)]);
  }
  // Runs before SaveAll, so whatever it changes in the progress data is part of the save below.
  if (InGameFlowManager* flow = ManagerTable::InGameFlowManager()) flow->UpdatePlayerInfo();
  if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->StopBGM();
  SaveAll();
  pendingStageIndex = index;
}

bool GlobalDataManager::SaveAll() {
  if (!savingAllowed) return false;
  Engine::PrefsStore& store = Store();
  Engine::PrefsTransaction transaction(store);
  if (!transaction.IsActive()) return false;
  for (size_t index = 0; index < gameProgressDatas.size(); ++index) {
    gameProgressDatas[index]->SaveAll(static_cast<int32_t>(index));
  }
  stageData.Save(store, Const::SaveDataKey::StageData);
  // A second pass, after each stage has written its records, so HasProgress is asked about the
  // state just saved.
  for (const auto& progress : gameProgressDatas) {
    if (progress->HasProgress()) store.SetInt(progress->RecordKey(Const::SaveDataKey::IsSaved), 1);
  }
  // Built from the same data the transaction has just been given, but kept only if Commit
  // succeeds. After a failed commit the comparison still runs against the last save that did reach
  // the store.
  std::string image = SaveImage();
  if (!transaction.Commit()) return false;
  lastSaveImage = std::move(image);
  return true;
}

std::string GlobalDataManager::SaveImage() {
  std::string image;
  for (const auto& progress : gameProgressDatas) {
    progress->AppendSaveImage(image);
    if (progress->HasProgress()) image += progress->RecordKey(Const::SaveDataKey::IsSaved) + "=1\n";
  }
  image += fmt::format("{0}={1}\n", Const::SaveDataKey::StageData, stageData.GetJson().Text());
  return image;
}

// An image always holds at least the stage record line, so an empty lastSaveImage can only mean
// that no save has succeeded in this run.
bool GlobalDataManager::HasUnsavedChanges() { return lastSaveImage.empty() || SaveImage() != lastSaveImage; }

void GlobalDataManager::UpdatePlayerMoney(int32_t money) {
  for (auto& progress : gameProgressDatas) progress->GetPlayerInfoData().UpdateMoney(money);
}

void GlobalDataManager::ResetPlayerPerf() {
  Store().DeleteAll();
  Store().Flush();
  savingAllowed = false;
}

}  // namespace Tavrin
