#pragma once
// Typed reads of an asset's fields for the loaders of authored data.
//
// Every field read here is required: a missing field, a value of the wrong type or an unknown
// referenced name adds one message naming the file and the field, e.g.
//   assets/Data/ObjectData/Dulcett.json: field 'price': expected a number, found a text
// and the read answers the type's default, so a loader reads on and reports everything at once.
// Nested fields are named by path: "levelSlotOnColor.r", "stages[2].price".
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/JsonAsset.h"
#include "engine/json/JsonValue.h"

namespace Engine {

/// Answers whether a referenced name (a template, mesh, sprite, sound, ease, ...) is known.
using NameCheck = std::function<bool(std::string_view name)>;
using NameSet = std::set<std::string, std::less<>>;

class AssetReader {
 public:
  /// Reads the asset's top object; errors go to errors, which must outlive the reader.
  AssetReader(const JsonAsset& asset, AssetErrors& errors);

  const std::string& Label() const { return label; }
  bool Has(std::string_view field) const { return value.Has(field); }

  /// A whole number that fits 32 bits ("2" or "2.0"; "2.5" is an error).
  int32_t Int(std::string_view field);
  float Float(std::string_view field);
  bool Bool(std::string_view field);
  std::string String(std::string_view field);
  std::vector<int32_t> Ints(std::string_view field);
  std::vector<float> Floats(std::string_view field);
  std::vector<std::string> Strings(std::string_view field);

  /// A nested object. When it is missing or not an object, that is reported once and the
  /// returned reader answers defaults without further messages.
  AssetReader Object(std::string_view field);
  /// An array of objects, one reader per element.
  std::vector<AssetReader> Objects(std::string_view field);

  /// A text naming something of kind ("template", "sound", ...) that isKnown must accept.
  std::string Reference(std::string_view field, std::string_view kind, const NameCheck& isKnown);
  std::string Reference(std::string_view field, std::string_view kind, const NameSet& known);

  /// Reports a problem the loader found itself ("unknown item kind 42").
  void Fail(std::string_view field, std::string_view problem);

 private:
  AssetReader(std::string label, std::string prefix, JsonValue value, AssetErrors& errors, bool silent);

  std::string FieldPath(std::string_view field) const;
  /// The field's value when it has the wanted type; otherwise reports and answers missing.
  JsonValue Expect(std::string_view field, JsonType wanted, std::string_view expected);
  /// Checks one number (a field or an array element) is a 32-bit whole number.
  int32_t WholeNumber(const JsonValue& number, const std::string& fieldPath);
  template <typename T, typename Read>
  std::vector<T> List(std::string_view field, JsonType elementType, std::string_view expected, Read read);

  std::string label;   ///< The file, for messages.
  std::string prefix;  ///< Path of this object inside the file ("" at the top, "color." below).
  JsonValue value;
  AssetErrors* errors;
  bool silent;  ///< This object was already reported as missing: reads answer defaults quietly.
};

}  // namespace Engine
