#include "game/data/SaveLoadDataBase.h"

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/prefs/PrefsStore.h"
#include "game/shell/DebugManagement.h"

namespace Tavrin {

void SaveLoadDataBase::Save(Engine::PrefsStore& store, std::string_view key) const {
  const Engine::JsonWriter json = GetJson();
  const std::string text = json.Text();
  store.SetString(key, text);
  store.Flush();
  DebugManagement::WriteDebug("{0} Save Data : {1}", key, text);
}

void SaveLoadDataBase::Load(Engine::PrefsStore& store, std::string_view key) {
  if (!store.HasKey(key)) {
    isParsed = false;
    SetDeafultData();
    return;
  }
  const Engine::JsonParseResult parsed = Engine::ParseJsonObject(store.GetString(key));
  if (!parsed.Ok()) {
    Engine::Log::Error("Saved record {0} cannot be read ({1}); it starts from its defaults", key, parsed.error);
    isParsed = false;
    SetDeafultData();
    return;
  }
  ParseData(parsed.value);
  isParsed = true;
}

}  // namespace Tavrin
