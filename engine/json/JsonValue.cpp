/*
 * Reads fetch the nlohmann node behind the view and test its kind first, because nlohmann throws
 * on a mismatched get. Get, At and Elements return child views that share ownership of the same
 * document. AsInt and AsFloat both narrow what AsDouble returns, so they inherit its 0 for
 * non-numbers.
 */
#include "engine/json/JsonValue.h"

#include <cmath>
#include <limits>

#include "engine/json/JsonNode.h"
#include "engine/math/Mathf.h"

namespace Engine {

std::string_view JsonTypeName(JsonType type) {
  switch (type) {
    case JsonType::Missing:
      return "nothing";
    case JsonType::Null:
      return "null";
    case JsonType::Bool:
      return "a boolean";
    case JsonType::Number:
      return "a number";
    case JsonType::String:
      return "a text";
    case JsonType::Array:
      return "an array";
    case JsonType::Object:
      return "an object";
  }
  // Reached only when type holds a number outside the enumerators.
  return "nothing";
}

JsonType JsonValue::Type() const {
  const JsonNode* value = JsonValueAccess::Node(*this);
  // A view with no node is Missing, whereas a JSON null has a node and is Null. Has relies on
  // this: a key whose value is null still counts as present.
  if (value == nullptr) return JsonType::Missing;
  if (value->is_null()) return JsonType::Null;
  if (value->is_boolean()) return JsonType::Bool;
  if (value->is_number()) return JsonType::Number;
  if (value->is_string()) return JsonType::String;
  if (value->is_array()) return JsonType::Array;
  if (value->is_object()) return JsonType::Object;
  return JsonType::Missing;  // nlohmann's "discarded" and binary kinds never come out of our parser.
}

bool JsonValue::IsIntegral() const {
  const JsonNode* value = JsonValueAccess::Node(*this);
  if (value == nullptr || !value->is_number()) return false;
  // Integer nodes need no further test. What remains was stored as floating point, where 2.0 and
  // -1e3 pass and 2.5 does not.
  if (value->is_number_integer()) return true;
  const double number = value->get<double>();
  return std::isfinite(number) && std::trunc(number) == number;
}

double JsonValue::AsDouble() const {
  const JsonNode* value = JsonValueAccess::Node(*this);
  return value != nullptr && value->is_number() ? value->get<double>() : 0.0;
}

// For example 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
int32_t JsonValue::AsInt() const { return Mathf::TruncateToInt32(AsDouble()); }

float JsonValue::AsFloat() const {
  const double number = AsDouble();
  constexpr double largest = std::numeric_limits<float>::max();
  // NaN fails both comparisons below, so without this test it would reach the caller through the
  // cast.
  if (std::isnan(number)) return 0.0f;
  // Converting a double beyond float's range is undefined behaviour, so 1e300 must be caught
  // before the cast.
  if (number >= largest) return std::numeric_limits<float>::max();
  if (number <= -largest) return -std::numeric_limits<float>::max();
  return static_cast<float>(number);
}

bool JsonValue::AsBool() const {
  const JsonNode* value = JsonValueAccess::Node(*this);
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::string JsonValue::AsString() const {
  const JsonNode* value = JsonValueAccess::Node(*this);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

JsonValue JsonValue::Get(std::string_view key) const {
  const JsonNode* value = JsonValueAccess::Node(*this);
  if (value == nullptr || !value->is_object()) return {};
  // An ordered_json object stores its members as a sequence, so this lookup is a linear scan;
  // repeated reads from a large object add up.
  const auto member = value->find(key);
  if (member == value->end()) return {};
  return JsonValueAccess::Child(*this, *member);
}

std::vector<std::string> JsonValue::Keys() const {
  std::vector<std::string> keys;
  const JsonNode* value = JsonValueAccess::Node(*this);
  if (value == nullptr || !value->is_object()) return keys;
  keys.reserve(value->size());
  for (const auto& member : value->items()) keys.push_back(member.key());
  return keys;
}

size_t JsonValue::Size() const {
  const JsonNode* value = JsonValueAccess::Node(*this);
  // The kind test matters because nlohmann's size() returns 1 for a number, text or boolean.
  return value != nullptr && (value->is_array() || value->is_object()) ? value->size() : 0;
}

JsonValue JsonValue::At(size_t index) const {
  const JsonNode* value = JsonValueAccess::Node(*this);
  // The bounds test must come first: nlohmann's const operator[] does not check the index.
  if (value == nullptr || !value->is_array() || index >= value->size()) return {};
  return JsonValueAccess::Child(*this, (*value)[index]);
}

std::vector<JsonValue> JsonValue::Elements() const {
  std::vector<JsonValue> elements;
  const JsonNode* value = JsonValueAccess::Node(*this);
  if (value == nullptr || !value->is_array()) return elements;
  elements.reserve(value->size());
  for (const JsonNode& element : *value) elements.push_back(JsonValueAccess::Child(*this, element));
  return elements;
}

}  // namespace Engine
