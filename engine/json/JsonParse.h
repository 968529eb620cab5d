#pragma once
// Parsing JSON text into a JsonValue. Never throws: broken text comes back as an error text.
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace Engine {

struct JsonParseResult {
  JsonValue value;    ///< Missing when parsing failed.
  std::string error;  ///< Empty on success; otherwise where and why the text is not valid JSON.

  bool Ok() const { return error.empty(); }
};

/// Parses a whole JSON text (any value at the top).
JsonParseResult ParseJson(std::string_view text);
/// Parses a JSON text whose top value must be an object; anything else is an error.
JsonParseResult ParseJsonObject(std::string_view text);

}  // namespace Engine
