#include "engine/json/JsonWriter.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/CompatCharconv.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          std::array<char, 8> code{};
          std::snprintf(code.data(), code.size(), "\\u%04x", static_cast<unsigned>(c));
          out += code.data();
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

std::string FormatJsonFloat(float value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0.0f) return "0";  // Also -0: integral numbers carry no sign of zero.
  // Fixed notation, shortest digits that round-trip as a float: integral values print without a
  // fraction and there is never an exponent.
  const std::string text = Compat::ToCharsFixed(value);
  // Readers parse a double and narrow it. For a few floats (7.038531e-26 is one) the shortest
  // float text rounds twice on that road and lands on the neighbour; those are written as the
  // shortest text of the exact double instead, which always survives.
  double parsed = 0.0;
  if (Compat::FromChars(text, parsed) && static_cast<float>(parsed) == value) return text;
  return Compat::ToCharsFixed(static_cast<double>(value));
}

JsonWriter& JsonWriter::Int(std::string_view key, int32_t value) {
  Key(key);
  members += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Float(std::string_view key, float value) {
  if (!std::isfinite(value)) Log::Error("JSON value '{0}' is not a finite number; writing 0", key);
  Key(key);
  members += FormatJsonFloat(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(std::string_view key, bool value) {
  Key(key);
  members += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view key, std::string_view value) {
  Key(key);
  AppendEscaped(members, value);
  return *this;
}

JsonWriter& JsonWriter::Object(std::string_view key, const JsonWriter& object) {
  Key(key);
  members += object.Text();
  return *this;
}

JsonWriter& JsonWriter::Array(std::string_view key, std::span<const JsonWriter> objects) {
  BeginArray(key);
  bool first = true;
  for (const JsonWriter& object : objects) {
    AppendElement(object, first);
    first = false;
  }
  members += ']';
  return *this;
}

std::string JsonWriter::Text() const {
  std::string text;
  text.reserve(members.size() + 2);
  text += '{';
  text += members;
  text += '}';
  return text;
}

void JsonWriter::Key(std::string_view key) {
  if (!members.empty()) members += ',';
  AppendEscaped(members, key);
  members += ':';
}

void JsonWriter::BeginArray(std::string_view key) {
  Key(key);
  members += '[';
}

void JsonWriter::AppendElement(const JsonWriter& element, bool first) {
  if (!first) members += ',';
  members += '{';
  members += element.members;
  members += '}';
}

}  // namespace Engine
