/*
 * Reads typed fields from a JSON asset and records each mismatch in a shared AssetErrors while
 * still returning a value, so one pass can find many problems. Scalar getters go through Expect,
 * which checks the type; lists also check each element. Object and Objects hand out child readers
 * that extend the field path and write to the same errors. A reader over a broken value is silent,
 * so one fault does not set off a message for every field below it.
 */
#include "engine/assets/AssetReader.h"

#include <fmt/format.h>

#include <limits>

namespace Engine {

AssetReader::AssetReader(const JsonAsset& asset, AssetErrors& errors)
    : AssetReader(asset.label, {}, asset.value, errors, false) {
  if (!value.IsObject()) {
    errors.Add(label + ": expected an object at the top, found " + std::string(JsonTypeName(value.Type())));
    // The wrong top-level type is reported once; without this, each field read afterwards would
    // add its own error.
    silent = true;
  }
}

// Keeps a pointer to errors, so the AssetErrors object must outlive this reader and the child
// readers made from it.
AssetReader::AssetReader(std::string label, std::string prefix, JsonValue value, AssetErrors& errors, bool silent)
    : label(std::move(label)), prefix(std::move(prefix)), value(std::move(value)), errors(&errors), silent(silent) {}

// A nested prefix already ends in a dot: "levels[2]." with field "speed" gives "levels[2].speed".
std::string AssetReader::FieldPath(std::string_view field) const {
  std::string path = prefix;
  path += field;
  return path;
}

// Returns the field only if its type matches exactly. Otherwise it reports the field, unless
// silent, and returns a missing value that callers can test for.
JsonValue AssetReader::Expect(std::string_view field, JsonType wanted, std::string_view expected) {
  JsonValue found = value.Get(field);
  if (found.Type() == wanted) return found;
  if (!silent) {
    if (found.IsMissing()) {
      errors->Add(label, FieldPath(field), fmt::format("missing; expected {}", expected));
    } else {
      errors->Add(label, FieldPath(field), fmt::format("expected {}, found {}", expected, JsonTypeName(found.Type())));
    }
  }
  return {};
}

// Returns 0 for a number that cannot be an int32_t: 2.5 is not whole, and 3000000000 is above
// 2147483647. The range is tested on the double, before AsInt converts it.
int32_t AssetReader::WholeNumber(const JsonValue& number, const std::string& fieldPath) {
  const double amount = number.AsDouble();
  if (!number.IsIntegral()) {
    if (!silent) errors->Add(label, fieldPath, fmt::format("expected a whole number, found {}", amount));
    return 0;
  }
  if (amount < std::numeric_limits<int32_t>::min() || amount > std::numeric_limits<int32_t>::max()) {
    if (!silent) errors->Add(label, fieldPath, fmt::format("{} does not fit a 32-bit whole number", amount));
    return 0;
  }
  return number.AsInt();
}

int32_t AssetReader::Int(std::string_view field) {
  const JsonValue number = Expect(field, JsonType::Number, "a whole number");
  // A missing value was already reported by Expect, so it skips WholeNumber, which could report it
  // a second time.
  return number.IsMissing() ? 0 : WholeNumber(number, FieldPath(field));
}

float AssetReader::Float(std::string_view field) { return Expect(field, JsonType::Number, "a number").AsFloat(); }

bool AssetReader::Bool(std::string_view field) { return Expect(field, JsonType::Bool, "true or false").AsBool(); }

std::string AssetReader::String(std::string_view field) { return Expect(field, JsonType::String, "a text").AsString(); }

template <typename T, typename Read>
std::vector<T> AssetReader::List(std::string_view field, JsonType elementType, std::string_view expected, Read read) {
  std::vector<T> items;
  const JsonValue array = Expect(field, JsonType::Array, "an array");
  items.reserve(array.Size());
  for (size_t index = 0; index < array.Size(); ++index) {
    const JsonValue element = array.At(index);
    const std::string elementPath = fmt::format("{}[{}]", FieldPath(field), index);
    if (element.Type() != elementType) {
      if (!silent) {
        errors->Add(label, elementPath, fmt::format("expected {}, found {}", expected, JsonTypeName(element.Type())));
      }
      items.push_back(T{});  // Keeps the positions of the later elements.
      continue;
    }
    items.push_back(read(element, elementPath));
  }
  return items;
}

std::vector<int32_t> AssetReader::Ints(std::string_view field) {
  return List<int32_t>(
      field, JsonType::Number, "a whole number",
      [this](const JsonValue& element, const std::string& path) { return WholeNumber(element, path); });
}

std::vector<float> AssetReader::Floats(std::string_view field) {
  return List<float>(field, JsonType::Number, "a number",
                     [](const JsonValue& element, const std::string&) { return element.AsFloat(); });
}

std::vector<std::string> AssetReader::Strings(std::string_view field) {
  return List<std::string>(field, JsonType::String, "a text",
                           [](const JsonValue& element, const std::string&) { return element.AsString(); });
}

AssetReader AssetReader::Object(std::string_view field) {
  // The child is silent if this reader is, or if the object was missing or of the wrong type,
  // which Expect has just reported.
  const bool wasSilent = silent;
  JsonValue object = Expect(field, JsonType::Object, "an object");
  return AssetReader(label, FieldPath(field) + ".", object, *errors, wasSilent || object.IsMissing());
}

std::vector<AssetReader> AssetReader::Objects(std::string_view field) {
  std::vector<AssetReader> readers;
  const JsonValue array = Expect(field, JsonType::Array, "an array");
  readers.reserve(array.Size());
  for (size_t index = 0; index < array.Size(); ++index) {
    const JsonValue element = array.At(index);
    const std::string elementPath = fmt::format("{}[{}]", FieldPath(field), index);
    const bool isObject = element.IsObject();
    if (!isObject && !silent) {
      errors->Add(label, elementPath, fmt::format("expected an object, found {}", JsonTypeName(element.Type())));
    }
    // An element that is not an object still gets a reader, a silent one over an empty value, so
    // reader positions match array positions.
    readers.push_back(
        AssetReader(label, elementPath + ".", isObject ? element : JsonValue(), *errors, silent || !isObject));
  }
  return readers;
}

// An unknown name is reported but still returned, so the caller has to look at the errors and not
// at the result. A field that is not a text gives an empty name, and isKnown is not called for it.
std::string AssetReader::Reference(std::string_view field, std::string_view kind, const NameCheck& isKnown) {
  const JsonValue text = Expect(field, JsonType::String, fmt::format("the name of the {}", kind));
  if (text.IsMissing()) return {};
  std::string name = text.AsString();
  if (!silent && !isKnown(name)) errors->Add(label, FieldPath(field), fmt::format("unknown {} '{}'", kind, name));
  return name;
}

std::string AssetReader::Reference(std::string_view field, std::string_view kind, const NameSet& known) {
  // The lambda holds known by reference, which is enough because the check runs before this call
  // returns.
  return Reference(field, kind, [&known](std::string_view name) { return known.contains(name); });
}

// Lets callers report checks of their own under the full field path. It is muted on a silent
// reader, where the values being checked are only fallbacks.
void AssetReader::Fail(std::string_view field, std::string_view problem) {
  if (!silent) errors->Add(label, FieldPath(field), problem);
}

}  // namespace Engine
