/*
 * Moves records between their JSON form and the preference store. Save takes the text from the
 * record's GetJson, while Load sorts what it finds into missing, wrong type, unparsable or parsed,
 * and hands only the last to the record's ParseData. The first three end in SetDeafultData with
 * isParsed false. parseProblems links the two steps of a load: ParseData fills it through Fields,
 * and Load reports it afterwards.
 */
#include "game/data/SaveLoadDataBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/prefs/PrefsStore.h"
#include "game/shell/DebugManagement.h"

namespace Tavrin {

namespace {

// Bounds the list in the error line: of 6 problems, 4 are written out, followed by "; and 2 more".
constexpr size_t kShownProblems = 4;
constexpr size_t kShownLength = 160;  ///< Of a parser message, which may quote a huge token.

std::string Shortened(std::string_view text) {
  if (text.size() <= kShownLength) return std::string(text);
  return fmt::format("{0}... ({1} characters)", text.substr(0, kShownLength), text.size());
}

std::string Listed(const std::vector<std::string>& problems) {
  std::string listed;
  for (size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
    if (i > 0) listed += "; ";
    listed += Shortened(problems[i]);
  }
  if (problems.size() > kShownProblems) listed += fmt::format("; and {0} more", problems.size() - kShownProblems);
  return listed;
}

/// A failed copy is named too: the record itself still loads.
void KeepAside(Engine::PrefsStore& store, std::string_view key, std::string_view text) {
  const std::string aside = fmt::format("{0}{1}", key, SaveLoadDataBase::KeptAsideSuffix);
  if (!store.SetString(aside, text) || !store.Flush()) {
    Engine::Log::Error("The unreadable text of saved record {0} could not be kept under {1}", key, aside);
  }
}

}  // namespace

void SaveLoadDataBase::Save(Engine::PrefsStore& store, std::string_view key) const {
  const Engine::JsonWriter json = GetJson();
  const std::string text = json.Text();
  store.SetString(key, text);
  store.Flush();
  DebugManagement::WriteDebug("{0} Save Data : {1}", key, text);
}

void SaveLoadDataBase::Load(Engine::PrefsStore& store, std::string_view key) {
  // Cleared before the early returns, so notes from a previous load never remain after one that
  // fell back to defaults.
  parseProblems.clear();
  const std::optional<Engine::PrefsType> type = store.GetType(key);
  if (!type) {
    isParsed = false;
    SetDeafultData();
    return;
  }
  // No copy is kept aside on this path, because KeepAside stores text and this value is of another
  // type.
  if (*type != Engine::PrefsType::Text) {
    Engine::Log::Error("Saved record {0} is {1}, not a text; it starts from its defaults", key,
                       Engine::PrefsTypeName(*type));
    isParsed = false;
    SetDeafultData();
    return;
  }
  const std::string text = store.GetString(key);
  const Engine::JsonParseResult parsed = Engine::ParseJsonObject(text);
  if (!parsed.Ok()) {
    KeepAside(store, key, text);
    Engine::Log::Error(
        "Saved record {0} cannot be read ({1}); it starts from its defaults and its text is kept "
        "under {0}{2}",
        key, Shortened(parsed.error), KeptAsideSuffix);
    isParsed = false;
    SetDeafultData();
    return;
  }
  ParseData(parsed.value);
  // Stays true even when problems were noted, since the usable values of the record were still
  // taken over.
  isParsed = true;
  if (!parseProblems.empty()) {
    KeepAside(store, key, text);
    Engine::Log::Error(
        "Saved record {0} holds values the game cannot use ({1}); they read as 0 or false and its "
        "text is kept under {0}{2}",
        key, Listed(parseProblems), KeptAsideSuffix);
  }
}

}  // namespace Tavrin
