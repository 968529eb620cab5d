#pragma once
// The progress of one stage: its records, loaded from the preference store at start (or
// given new-game defaults) and saved under the record's key text followed by the stage index.
// - One rule says whether the records hold the stage's progress (HasProgress): they were loaded
//   from a saved stage, or the stage's scene has set them up in this run. Only then is the
//   stage's saved flag written, and only then does a scene restore from them.
// - A saved flag other than the integer 1 is named in one error line; the stage then counts as
//   saved when any of its records is stored, so damage to the flag alone loses nothing.
#include <string>

#include "game/data/CoinPlacePaidData.h"
#include "game/data/ListRecords.h"
#include "game/data/PlayerInfoData.h"
#include "game/data/SimpleRecords.h"

namespace Engine {
class PrefsStore;
}

namespace Tavrin {

class GameProgressData {
 public:
  /// Creates the records and loads the stage's progress (LoadData).
  GameProgressData(Engine::PrefsStore& store, int32_t index);

  /// A saved stage (see HasProgress) loads every record (a record whose key is missing gets its
  /// defaults); any other stage starts as a new game.
  void LoadData(int32_t index);
  /// Writes the records under their keys with this index.
  void SaveAll(int32_t index);
  /// Appends "key=text" lines of every record as a save would write them now.
  void AppendSaveImage(std::string& image);

  /// Key text followed by the decimal stage index: "PlayerInfo0", "IsSaved10".
  static std::string StageKey(std::string_view keyText, int32_t index);
  /// This stage's key of a record or the saved flag: RecordKey("PlayerInfo") is "PlayerInfo0".
  std::string RecordKey(std::string_view keyText) const { return StageKey(keyText, index); }

  int32_t Index() const { return index; }
  /// The records hold this stage's progress: loaded from a save, or set up by its scene.
  bool HasProgress() const { return savedAtLoad || restored; }
  /// The stage's scene has restored or started the stage: its records are the live state now.
  void MarkRestored() { restored = true; }

  PlayerInfoData& GetPlayerInfoData() { return playerInfoData; }
  StorageListData& GetStorageListData() { return storageListData; }
  ShelfListData& GetShelfListData() { return shelfListData; }
  CoinPlaceOrderData& GetCoinPlaceOrderData() { return coinPlaceOrderData; }
  CounterListData& GetCounterListData() { return counterListData; }
  Tavrin::StaffData& GetStaffData() { return staffData; }
  TutorialData& TutorailData() { return tutorialData; }
  Tavrin::OpenedTableData& GetOpenedTableData() { return openedTableData; }
  Tavrin::CafeTableDataList& GetCafeTableDataList() { return cafeTableDataList; }
  Tavrin::CafeMachineData& GetCafeMachineData() { return cafeMachineData; }
  Tavrin::CoinPlacePaidData& GetCoinPlacePaidData() { return coinPlacePaidData; }

 private:
  /// The records with their key texts, in load and save order.
  template <typename Visit>
  void ForEachRecord(Visit&& visit);

  /// The stored flag says saved (see the top of the file).
  bool ReadSavedFlag();

  Engine::PrefsStore& store;
  int32_t index;
  bool savedAtLoad = false;
  bool restored = false;
  PlayerInfoData playerInfoData;
  StorageListData storageListData;
  ShelfListData shelfListData;
  CoinPlaceOrderData coinPlaceOrderData;
  CounterListData counterListData;
  Tavrin::StaffData staffData;
  TutorialData tutorialData;
  Tavrin::OpenedTableData openedTableData;
  Tavrin::CafeTableDataList cafeTableDataList;
  Tavrin::CafeMachineData cafeMachineData;
  Tavrin::CoinPlacePaidData coinPlacePaidData;
};

}  // namespace Tavrin
