/*
 * Reads typed values out of one JSON object and turns each unusable one into a note. Int, Float,
 * Bool and Objects go through Wanted, which settles missing fields and wrong kinds; the two number
 * readers then check the range themselves. Objects hands out child readers that share the same
 * problems list and extend the prefix, so a note from inside a nested list still gives its full
 * path.
 */
#include "game/data/SavedFields.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Tavrin {

SavedFields::SavedFields(Engine::JsonValue object_, std::vector<std::string>* problems_, std::string prefix_)
    : object(std::move(object_)), problems(problems_), prefix(std::move(prefix_)) {}

void SavedFields::Note(std::string_view key, std::string_view problem) const {
  // Without a list the note is dropped, but the value still reads as 0 or false.
  if (problems) problems->push_back(fmt::format("\"{0}{1}\" {2}", prefix, key, problem));
}

Engine::JsonValue SavedFields::Wanted(std::string_view key, Engine::JsonType wanted) const {
  const Engine::JsonValue value = object.Get(key);
  if (value.IsMissing() || value.Type() == wanted) return value;
  Note(key, fmt::format("is {0}, not {1}", Engine::JsonTypeName(value.Type()), Engine::JsonTypeName(wanted)));
  return {};
}

int32_t SavedFields::Int(std::string_view key) const {
  const Engine::JsonValue value = Wanted(key, Engine::JsonType::Number);
  const double number = value.AsDouble();
  // The bounds lie one past each end of int32_t, so 2147483647.5 passes this check while
  // 2147483648 is noted and reads as 0.
  if (number >= 2147483648.0 || number <= -2147483649.0) {
    Note(key, fmt::format("{0} is beyond a 32-bit whole number", number));
    return 0;
  }
  return value.AsInt();
}

float SavedFields::Float(std::string_view key) const {
  const Engine::JsonValue value = Wanted(key, Engine::JsonType::Number);
  const double number = value.AsDouble();
  if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    Note(key, fmt::format("{0} is beyond the float range", number));
    return 0.0f;
  }
  return value.AsFloat();
}

bool SavedFields::Bool(std::string_view key) const { return Wanted(key, Engine::JsonType::Bool).AsBool(); }

std::vector<SavedFields> SavedFields::Objects(std::string_view key) const {
  std::vector<SavedFields> elements;
  const std::vector<Engine::JsonValue> values = Wanted(key, Engine::JsonType::Array).Elements();
  elements.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string where = fmt::format("{0}[{1}]", key, i);
    if (!values[i].IsObject()) {
      Note(where, fmt::format("is {0}, not an object; it is left out", Engine::JsonTypeName(values[i].Type())));
      // Skipped elements leave no gap, so a later element's position in the result is lower than
      // the index in its notes.
      continue;
    }
    // With key "datas" and i = 2 the child's prefix is "datas[2].", so its bad "level" is noted as
    // "datas[2].level".
    elements.emplace_back(values[i], problems, prefix + where + ".");
  }
  return elements;
}

}  // namespace Tavrin
