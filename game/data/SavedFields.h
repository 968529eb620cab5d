#pragma once
// Reads the fields of one stored record object by the saved-record rules and notes every value
// the game cannot use, so that a damaged record is named instead of silently read as zeros.
// - A missing field reads as 0 or false and is not a problem (older saves lack newer fields).
// - A field of the wrong kind (a text where a number belongs, an object where a list belongs) and
//   a number that its field cannot hold (beyond 32-bit integers, or beyond the float range) read
//   as 0 or false, and are noted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonValue.h"

namespace Tavrin {

class SavedFields {
 public:
  /// Reads object; problems, when given, collects one text per unusable value. prefix names
  /// where the object sits inside its record ("datas[2]."), for those texts.
  explicit SavedFields(Engine::JsonValue object, std::vector<std::string>* problems = nullptr, std::string prefix = {});

  int32_t Int(std::string_view key) const;
  float Float(std::string_view key) const;
  bool Bool(std::string_view key) const;
  /// The objects of the list under key, each with a reader of its own; a list that is not one
  /// and elements that are not objects are noted and skipped.
  std::vector<SavedFields> Objects(std::string_view key) const;

 private:
  /// The value under key when it has the wanted kind; else nothing (noted unless missing).
  Engine::JsonValue Wanted(std::string_view key, Engine::JsonType wanted) const;
  void Note(std::string_view key, std::string_view problem) const;

  Engine::JsonValue object;
  std::vector<std::string>* problems;
  std::string prefix;
};

}  // namespace Tavrin
