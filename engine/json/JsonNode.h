#pragma once
// Private to engine/json: how a JsonValue reaches the nlohmann node it views.
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/json/JsonValue.h"

namespace Engine {

using JsonNode = nlohmann::ordered_json;

class JsonValueAccess {
 public:
  /// A view of the whole document.
  static JsonValue Root(std::shared_ptr<const JsonNode> document) { return JsonValue(std::move(document)); }
  /// A view of node, which lives inside the document that owner keeps alive.
  static JsonValue Child(const JsonValue& owner, const JsonNode& node) {
    return JsonValue(std::shared_ptr<const void>(owner.node, &node));
  }
  /// The viewed node, or nullptr for a missing value.
  static const JsonNode* Node(const JsonValue& value) { return static_cast<const JsonNode*>(value.node.get()); }
};

}  // namespace Engine
