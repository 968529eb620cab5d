#pragma once
// A read-only view of one value inside a parsed JSON document.
//
// - Views share ownership of their document, so a view taken from an array or a member stays
//   valid after the parse result, or any other view, is gone. Copying a view is cheap.
// - A view can be "missing" (a key that is absent, an index past the end, a failed parse):
//   every read of a missing value gives the type's default, never an exception.
// - The lenient reads follow the saved-record rules: a number is read as a double and truncated
//   toward zero to int32 (saturating, NaN-free); anything that is not a number reads as 0, and
//   anything that is not a boolean reads as false.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class JsonType : int32_t { Missing = 0, Null, Bool, Number, String, Array, Object };

/// Words for messages: "nothing", "null", "a boolean", "a number", "a text", "an array", "an object".
std::string_view JsonTypeName(JsonType type);

class JsonValue {
 public:
  /// A missing value.
  JsonValue() = default;

  JsonType Type() const;
  bool IsMissing() const { return Type() == JsonType::Missing; }
  bool IsNull() const { return Type() == JsonType::Null; }
  bool IsBool() const { return Type() == JsonType::Bool; }
  bool IsNumber() const { return Type() == JsonType::Number; }
  bool IsString() const { return Type() == JsonType::String; }
  bool IsArray() const { return Type() == JsonType::Array; }
  bool IsObject() const { return Type() == JsonType::Object; }
  /// A number without a fraction part ("2", "2.0", "-1e3").
  bool IsIntegral() const;

  /// This number as a double; 0 for anything else.
  double AsDouble() const;
  /// This number truncated toward zero, saturating at the int32 limits; 0 for anything else.
  int32_t AsInt() const;
  /// This number narrowed to float, saturating at the largest finite float; 0 for anything else.
  float AsFloat() const;
  /// True only for the boolean true.
  bool AsBool() const;
  /// This text; empty for anything else.
  std::string AsString() const;

  /// Member of an object; missing when this is not an object or has no such key.
  JsonValue Get(std::string_view key) const;
  bool Has(std::string_view key) const { return !Get(key).IsMissing(); }
  int32_t Int(std::string_view key) const { return Get(key).AsInt(); }
  float Float(std::string_view key) const { return Get(key).AsFloat(); }
  double Double(std::string_view key) const { return Get(key).AsDouble(); }
  bool Bool(std::string_view key) const { return Get(key).AsBool(); }
  std::string String(std::string_view key) const { return Get(key).AsString(); }
  /// Elements of the array under key, in order; empty when it is missing or not an array.
  std::vector<JsonValue> Array(std::string_view key) const { return Get(key).Elements(); }
  /// Keys of an object in document order; empty for anything else.
  std::vector<std::string> Keys() const;

  /// Elements of an array, members of an object; 0 for anything else.
  size_t Size() const;
  /// Element of an array; missing when this is not an array or index is past the end.
  JsonValue At(size_t index) const;
  /// Elements of an array in order; empty for anything else.
  std::vector<JsonValue> Elements() const;

 private:
  friend class JsonValueAccess;
  explicit JsonValue(std::shared_ptr<const void> node) : node(std::move(node)) {}

  /// Points at the value inside its document and keeps the document alive.
  std::shared_ptr<const void> node;
};

}  // namespace Engine
