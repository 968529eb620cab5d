/*
 * Parses text with nlohmann and turns its exceptions into error text. ParseJsonObject runs
 * ParseJson first, then checks the kind of the top value.
 */
#include "engine/json/JsonParse.h"

#include "engine/json/JsonNode.h"

namespace Engine {

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest says where.
std::string WithoutExceptionTag(std::string message) {
  if (!message.empty() && message.front() == '[') {
    const size_t end = message.find("] ");
    // The 2 covers the "] " itself, so "[tag] parse error" becomes "parse error".
    if (end != std::string::npos) message.erase(0, end + 2);
  }
  return message;
}

}  // namespace

JsonParseResult ParseJson(std::string_view text) {
  JsonParseResult result;
  try {
    auto document = std::make_shared<JsonNode>(JsonNode::parse(text.begin(), text.end()));
    // The view takes over the only reference to the document, which then lives as long as some
    // view of it.
    result.value = JsonValueAccess::Root(std::move(document));
  } catch (const nlohmann::json::exception& error) {
    result.error = WithoutExceptionTag(error.what());
  } catch (const std::bad_alloc&) {
    result.error = "out of memory while parsing";
  }
  return result;
}

JsonParseResult ParseJsonObject(std::string_view text) {
  JsonParseResult result = ParseJson(text);
  if (result.Ok() && !result.value.IsObject()) {
    result.error =
        std::string("expected an object at the top, found ") + std::string(JsonTypeName(result.value.Type()));
    // Drops the parsed value so that a failed result holds a missing value here too.
    result.value = {};
  }
  return result;
}

}  // namespace Engine
