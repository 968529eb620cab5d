#include "game/data/GameProgressData.h"

#include <fmt/format.h>

#include "engine/prefs/PrefsStore.h"
#include "game/data/Const.h"

namespace Tavrin {

GameProgressData::GameProgressData(Engine::PrefsStore& store_, int32_t index) : store(store_) { LoadData(index); }

std::string GameProgressData::StageKey(std::string_view keyText, int32_t index) {
  return fmt::format("{0}{1}", keyText, index);
}

template <typename Visit>
void GameProgressData::ForEachRecord(Visit&& visit) {
  visit(playerInfoData, Const::SaveDataKey::PlayerInfo);
  visit(storageListData, Const::SaveDataKey::StorageInfo);
  visit(shelfListData, Const::SaveDataKey::ShelfInfo);
  visit(coinPlaceOrderData, Const::SaveDataKey::CoinPlaceInfo);
  visit(counterListData, Const::SaveDataKey::CounterData);
  visit(staffData, Const::SaveDataKey::StaffData);
  visit(tutorialData, Const::SaveDataKey::TutorialData);
  visit(openedTableData, Const::SaveDataKey::OpenTableData);
  visit(cafeTableDataList, Const::SaveDataKey::CafeTableListData);
  visit(cafeMachineData, Const::SaveDataKey::CafeMachineData);
  visit(coinPlacePaidData, CoinPlacePaidData::KeyText);
}

void GameProgressData::LoadData(int32_t index) {
  const std::string savedKey = StageKey(Const::SaveDataKey::IsSaved, index);
  const bool saved = store.HasKey(savedKey) && store.GetInt(savedKey) == 1;
  ForEachRecord([&](SaveLoadDataBase& record, std::string_view keyText) {
    if (saved) {
      record.Load(store, StageKey(keyText, index));
    } else {
      record.SetDeafultData();
    }
  });
}

void GameProgressData::SaveAll(int32_t index) {
  ForEachRecord(
      [&](SaveLoadDataBase& record, std::string_view keyText) { record.Save(store, StageKey(keyText, index)); });
}

}  // namespace Tavrin
