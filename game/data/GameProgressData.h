#pragma once
// The progress of one stage: its records, loaded from the preference store at start (or
// given new-game defaults) and saved under the record's key text followed by the stage index.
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

  /// A stage whose "IsSaved<index>" is 1 loads every record (a record whose key is missing gets
  /// its defaults); any other stage starts as a new game.
  void LoadData(int32_t index);
  /// Writes the records under their keys with this index.
  void SaveAll(int32_t index);

  /// Key text followed by the decimal stage index: "PlayerInfo0", "IsSaved10".
  static std::string StageKey(std::string_view keyText, int32_t index);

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

  Engine::PrefsStore& store;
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
