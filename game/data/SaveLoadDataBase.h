#pragma once
// Base of every progress record: a record builds its JSON object, reads itself back from one,
// and knows its new-game defaults. Save and Load move it through the preference store.
//
// - Records receive the store they are saved to (the game keeps one for the whole run).
// - A stored text that cannot be read whole (not JSON, not an object, a value of the wrong kind)
//   is named in one error line and copied under its key followed by KeptAsideSuffix before the
//   next save replaces it, so nothing a player had is lost without a trace.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonValue.h"
#include "engine/json/JsonWriter.h"
#include "game/data/SavedFields.h"

namespace Engine {
class PrefsStore;
}

namespace Tavrin {

class SaveLoadDataBase {
 public:
  /// "PlayerInfo0" keeps its last unreadable text under "PlayerInfo0.unreadable".
  static constexpr std::string_view KeptAsideSuffix = ".unreadable";

  virtual ~SaveLoadDataBase() = default;

  /// True after Load found the key and parsed it; false after Load fell back to defaults.
  bool IsParse() const { return isParsed; }

  virtual Engine::JsonWriter GetJson() const = 0;
  /// Reads the fields; values the game cannot use read as 0 or false and are noted in
  /// ParseProblems.
  virtual void ParseData(const Engine::JsonValue& json) = 0;
  virtual void SetDeafultData() = 0;
  /// Writes the record's text under key and flushes the store (inside a transaction the flush
  /// waits for its commit).
  virtual void Save(Engine::PrefsStore& store, std::string_view key) const;
  /// Reads the record from key. A missing key gives the defaults; a text that is not a JSON
  /// object gives the defaults, and one that holds unusable values keeps the rest of its values;
  /// both are named in one error line and kept aside (KeptAsideSuffix).
  virtual void Load(Engine::PrefsStore& store, std::string_view key);

  /// What the last ParseData could not use, one text per value.
  const std::vector<std::string>& ParseProblems() const { return parseProblems; }

 protected:
  /// A reader of json's fields that notes into ParseProblems.
  SavedFields Fields(const Engine::JsonValue& json) { return SavedFields(json, &parseProblems); }

  bool isParsed = false;
  std::vector<std::string> parseProblems;
};

}  // namespace Tavrin
