// Stored progress records: any text under a record's key loads (to its defaults when it cannot be
// read), and what the record then writes reads back to the very same text.
// Input: "<record key>\n<stored text>", the key as the store names it without the stage index
// ("PlayerInfo"); another first line picks a record by the input's first byte.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/CoinPlacePaidData.h"
#include "game/data/Const.h"
#include "game/data/ListRecords.h"
#include "game/data/PlayerInfoData.h"
#include "game/data/SimpleRecords.h"

namespace {

using namespace Tavrin;

struct RecordKind {
  std::string_view key;
  std::function<std::unique_ptr<SaveLoadDataBase>()> make;
};

template <typename Record>
RecordKind Kind(std::string_view key) {
  return {key, [] { return std::make_unique<Record>(); }};
}

const RecordKind& Pick(std::string_view header, uint8_t first) {
  static const RecordKind kinds[] = {
      Kind<PlayerInfoData>(Const::SaveDataKey::PlayerInfo),
      Kind<StorageListData>(Const::SaveDataKey::StorageInfo),
      Kind<ShelfListData>(Const::SaveDataKey::ShelfInfo),
      Kind<CoinPlaceOrderData>(Const::SaveDataKey::CoinPlaceInfo),
      Kind<CounterListData>(Const::SaveDataKey::CounterData),
      Kind<StaffData>(Const::SaveDataKey::StaffData),
      Kind<TutorialData>(Const::SaveDataKey::TutorialData),
      Kind<OpenedTableData>(Const::SaveDataKey::OpenTableData),
      Kind<CafeTableDataList>(Const::SaveDataKey::CafeTableListData),
      Kind<CafeMachineData>(Const::SaveDataKey::CafeMachineData),
      Kind<CoinPlacePaidData>(CoinPlacePaidData::KeyText),
      Kind<StageData>(Const::SaveDataKey::StageData),
  };
  for (const RecordKind& kind : kinds) {
    if (kind.key == header) return kind;
  }
  return kinds[first % std::size(kinds)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Fuzz::SilenceLog(), true);
  (void)quiet;
  const std::string_view input = Fuzz::Text(data, size);
  const size_t newline = input.find('\n');
  const RecordKind& kind = Pick(input.substr(0, newline), size > 0 ? data[0] : 0);
  const std::string_view stored = newline == std::string_view::npos ? input : input.substr(newline + 1);

  Engine::MemoryPrefsStore store;
  store.SetString("Record", stored);
  const std::unique_ptr<SaveLoadDataBase> record = kind.make();
  record->Load(store, "Record");
  const std::string written = record->GetJson().Text();

  store.SetString("Record", written);
  const std::unique_ptr<SaveLoadDataBase> again = kind.make();
  again->Load(store, "Record");
  const std::string rewritten = again->GetJson().Text();
  if (!again->IsParse() || rewritten != written) {
    std::fprintf(stderr, "%.*s does not read back:\n  wrote   %s\n  read as %s\n", static_cast<int>(kind.key.size()),
                 kind.key.data(), written.c_str(), rewritten.c_str());
    std::abort();
  }
  return 0;
}
