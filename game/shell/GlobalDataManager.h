#pragma once
// Keeps the whole game's progress for the run (one GameProgressData per stage and the stage
// record), saves it, and changes stage. Lives across scene loads.
//
// - A save is one transaction of the preference store, saved flag included: it is written whole
//   or not at all, so a kill at any moment leaves the previous save or the new one.
// - After ResetPlayerPerf the store is empty and saving stays off until the next start, so the
//   progress still in memory cannot write itself back.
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

  void Start() override;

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

  /// Saves, covers the screen and loads the stage scene scenes[index]. An index outside
  /// scenes is refused with an error line.
  void LoadSeceneByIndex(int32_t index);
  void TestNextStage() { LoadSeceneByIndex(1); }

  /// Writes every stage, the stage record and the current stage's saved flag in one
  /// transaction. False when nothing was written (saving is off or the store failed).
  bool SaveAll();
  /// The money is one amount shared by every stage.
  void UpdatePlayerMoney(int32_t money);
  /// Empties the store. Saving stays off until the next start.
  void ResetPlayerPerf();
  bool IsSavingAllowed() const { return savingAllowed; }

  /// The run's preference store (installed by the app shell).
  Engine::PrefsStore& Store() const;

 private:
  Engine::Routine LoadAll();

  bool isLoadEnd = false;
  bool savingAllowed = true;
  std::vector<std::unique_ptr<Tavrin::GameProgressData>> gameProgressDatas;
  Tavrin::StageData stageData;
};

}  // namespace Tavrin
