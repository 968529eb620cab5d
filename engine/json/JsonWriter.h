#pragma once
// Builds one JSON object in the game's stored text form.
//
// - Compact: no spaces or line breaks; members in the order they are added.
// - Integral numbers have no fraction ("2", "-1", "0"); other floats are written as the shortest
//   decimal text that reads back (as a double, narrowed) to the same 32-bit float ("4.5", "0.1").
// - Texts (keys and values) are escaped as JSON requires.
// Keys must be unique within one object; the writer does not check.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class JsonWriter {
 public:
  JsonWriter& Int(std::string_view key, int32_t value);
  /// A NaN or infinity has no JSON form: it is written as 0 and logged as an error naming the key.
  JsonWriter& Float(std::string_view key, float value);
  JsonWriter& Bool(std::string_view key, bool value);
  JsonWriter& String(std::string_view key, std::string_view value);
  JsonWriter& Object(std::string_view key, const JsonWriter& object);
  /// An array of objects, in order.
  JsonWriter& Array(std::string_view key, std::span<const JsonWriter> objects);
  /// An array with one object per item, built by toJson(item) -> JsonWriter, in the range's order.
  template <typename Range, typename ToJson>
  JsonWriter& Array(std::string_view key, const Range& items, ToJson&& toJson) {
    BeginArray(key);
    bool first = true;
    for (const auto& item : items) {
      AppendElement(toJson(item), first);
      first = false;
    }
    members += ']';
    return *this;
  }

  /// The finished object text: "{...}".
  std::string Text() const;
  bool IsEmpty() const { return members.empty(); }

 private:
  void Key(std::string_view key);
  void BeginArray(std::string_view key);
  void AppendElement(const JsonWriter& element, bool first);

  std::string members;  ///< Text of the members so far, without the braces.
};

/// The stored text form of one float: "2", "-0.5", "0.1". Non-finite values give "0".
std::string FormatJsonFloat(float value);

}  // namespace Engine
