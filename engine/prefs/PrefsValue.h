#pragma once
// What a preference holds: a text, a 32-bit integer or a float. The type codes are stored in
// preference files and are never renumbered.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

enum class PrefsType : int32_t { Text = 1, Int = 2, Float = 3 };

using PrefsValue = std::variant<std::string, int32_t, float>;

inline PrefsType TypeOf(const PrefsValue& value) {
  switch (value.index()) {
    case 0:
      return PrefsType::Text;
    case 1:
      return PrefsType::Int;
    default:
      return PrefsType::Float;
  }
}

/// Words for messages: "a text", "an integer", "a float".
inline std::string_view PrefsTypeName(PrefsType type) {
  switch (type) {
    case PrefsType::Text:
      return "a text";
    case PrefsType::Int:
      return "an integer";
    case PrefsType::Float:
      return "a float";
  }
  return "an unknown type";
}

}  // namespace Engine
