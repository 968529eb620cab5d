#pragma once
// Keeps the whole game's progress for the run (one GameProgressData per stage and the stage
// record), saves it, and changes stage. Lives across scene loads.
//
// - A save is one transaction of the preference store, saved flag included: it is written whole
//   or not at all, so a kill at any moment leaves the previous save or the new one.
// - After ResetPlayerPerf the store is empty and saving stays off until the next start, so the
//   progress still in memory cannot write itself back.
// - A stage's saved flag is written only once its records hold its progress
//   (GameProgressData::HasProgress): a save in the first frames of a stage, before its scene has
//   restored it, cannot mark defaults as a saved stage.
// - A stage change moves the current stage only once the new scene is loaded: the stage being
//   left keeps being the current one while its scene still runs behind the curtain.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/GameProgressData.h"

namespace Engine {
class PrefsStore;
}

namespace Tavrin {

class GlobalDataManager : public Engine::Component {
 public:
  std::vector<std::string> scenes;  ///< Stage scene names in stage order; index = stage index.
  int32_t curStageIndex = 0;        ///< Authored start stage: the one the splash loads.

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  int32_t CurStageIndex() const { return curStageIndex; }
  bool IsLoadEnd() const { return isLoadEnd; }
  Tavrin::StageData& StageData() { return stageData; }
  /// The current stage's progress (nullptr before loading is done).
  Tavrin::GameProgressData* GameProgressData();
  Tavrin::GameProgressData* GameProgressData(int32_t stageIndex);
  size_t StageCount() const { return gameProgressDatas.size(); }
  StorageListData& GetStorageListData() { return GameProgressData()->GetStorageListData(); }
  ShelfListData& GetShelfListData() { return GameProgressData()->GetShelfListData(); }
  CoinPlaceOrderData& GetCoinPlaceOrderData() { return GameProgressData()->GetCoinPlaceOrderData(); }
  CounterListData& GetCounterListData() { return GameProgressData()->GetCounterListData(); }
  Tavrin::StaffData& GetStaffData() { return GameProgressData()->GetStaffData(); }
  Tavrin::TutorialData& GetTutorialData() { return GameProgressData()->TutorailData(); }
  Tavrin::OpenedTableData& GetOpenedTableData() { return GameProgressData()->GetOpenedTableData(); }
  Tavrin::CafeTableDataList& GetCafeTableDataList() { return GameProgressData()->GetCafeTableDataList(); }
  Tavrin::CafeMachineData& GetCafeMachineData() { return GameProgressData()->GetCafeMachineData(); }

  /// Saves, covers the screen and loads the stage scene scenes[index]; the current stage becomes
  /// index when that scene has loaded. An index outside scenes is refused with an error line.
  void LoadSeceneByIndex(int32_t index);
  void TestNextStage() { LoadSeceneByIndex(1); }

  /// Writes every stage, the stage record and the saved flag of every stage that has progress
  /// in one transaction. False when nothing was written (saving is off or the store failed).
  bool SaveAll();
  /// A save now would write something the last successful save of this run did not (true
  /// before the first one).
  bool HasUnsavedChanges();
  /// The money is one amount shared by every stage.
  void UpdatePlayerMoney(int32_t money);
  /// Empties the store. Saving stays off until the next start.
  void ResetPlayerPerf();
  bool IsSavingAllowed() const { return savingAllowed; }

  /// The run's preference store (installed by the app shell).
  Engine::PrefsStore& Store() const;

 private:
  Engine::Routine LoadAll();
  void OnSceneLoaded(Engine::Scene& scene);
  /// Every text and flag a save would write now, one "key=text" line each.
  std::string SaveImage();

  bool isLoadEnd = false;
  int32_t pendingStageIndex = -1;  ///< The stage whose scene is being loaded, or -1.
  int32_t sceneLoadedListener = 0;
  std::string lastSaveImage;  ///< What the last successful save wrote; empty before it.
  bool savingAllowed = true;
  std::vector<std::unique_ptr<Tavrin::GameProgressData>> gameProgressDatas;
  Tavrin::StageData stageData;
};

}  // namespace Tavrin
