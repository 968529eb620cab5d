#pragma once
// Base of every progress record: a record builds its JSON object, reads itself back from one,
// and knows its new-game defaults. Save and Load move it through the preference store.
//
// Records receive the store they are saved to (the game keeps one for the whole run).
#include <string_view>

#include "engine/json/JsonValue.h"
#include "engine/json/JsonWriter.h"

namespace Engine {
class PrefsStore;
}

namespace Tavrin {

class SaveLoadDataBase {
 public:
  virtual ~SaveLoadDataBase() = default;

  /// True after Load found the key and parsed it; false after Load fell back to defaults.
  bool IsParse() const { return isParsed; }

  virtual Engine::JsonWriter GetJson() const = 0;
  virtual void ParseData(const Engine::JsonValue& json) = 0;
  virtual void SetDeafultData() = 0;
  /// Writes the record's text under key and flushes the store (inside a transaction the flush
  /// waits for its commit).
  virtual void Save(Engine::PrefsStore& store, std::string_view key) const;
  /// Reads the record from key. A missing key or a text that is not a JSON object gives the
  /// defaults (the latter with one error line naming the key).
  virtual void Load(Engine::PrefsStore& store, std::string_view key);

 protected:
  bool isParsed = false;
};

}  // namespace Tavrin
