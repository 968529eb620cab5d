/*
 * Loads, saves and dumps the records of one stage by walking a single list of record and key
 * pairs. Because ForEachRecord alone joins a record to its key text, loading, saving and the text
 * image cover the same records in the same order.
 */
#include "game/data/GameProgressData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/data/Const.h"

namespace Tavrin {

// The store is kept by reference and has to outlive this object.
GameProgressData::GameProgressData(Engine::PrefsStore& store_, int32_t index_) : store(store_), index(index_) {
  LoadData(index);
}

std::string GameProgressData::StageKey(std::string_view keyText, int32_t index) {
  return fmt::format("{0}{1}", keyText, index);
}

// A new record must be added here, or it is neither loaded, given its defaults nor saved.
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

bool GameProgressData::ReadSavedFlag() {
  const std::string flagKey = RecordKey(Const::SaveDataKey::IsSaved);
  const std::optional<Engine::PrefsType> type = store.GetType(flagKey);
  // Without a flag the stage is new, even if some of its records are stored.
  if (!type) return false;
  // The type is tested first, so the flag is read as an integer only when it is stored as one.
  if (*type == Engine::PrefsType::Int && store.GetInt(flagKey) == 1) return true;
  bool anyRecord = false;
  ForEachRecord(
      [&](SaveLoadDataBase&, std::string_view keyText) { anyRecord = anyRecord || store.HasKey(RecordKey(keyText)); });
  const std::string held = *type == Engine::PrefsType::Int ? fmt::format("holds {0}", store.GetInt(flagKey))
                                                           : fmt::format("is {0}", Engine::PrefsTypeName(*type));
  Engine::Log::Error(
      "Saved flag {0} {1} instead of the integer 1; {2}", flagKey, held,
      anyRecord ? "the stage's saved records are loaded" : "the stage has no saved records and starts new");
  return anyRecord;
}

void GameProgressData::LoadData(int32_t stageIndex) {
  // The index has to be set before anything else, since RecordKey builds the flag and record keys
  // from it.
  index = stageIndex;
  savedAtLoad = ReadSavedFlag();
  ForEachRecord([&](SaveLoadDataBase& record, std::string_view keyText) {
    if (savedAtLoad) {
      record.Load(store, RecordKey(keyText));
    } else {
      record.SetDeafultData();
    }
  });
}

void GameProgressData::AppendSaveImage(std::string& image) {
  ForEachRecord([&](SaveLoadDataBase& record, std::string_view keyText) {
    image += RecordKey(keyText);
    image += '=';
    image += record.GetJson().Text();
    image += '\n';
  });
}

// The keys use the parameter, not the member: SaveAll(2) on stage 0 writes "PlayerInfo2" and
// leaves the index at 0. The saved flag is not written here.
void GameProgressData::SaveAll(int32_t stageIndex) {
  ForEachRecord(
      [&](SaveLoadDataBase& record, std::string_view keyText) { record.Save(store, StageKey(keyText, stageIndex)); });
}

}  // namespace Tavrin
