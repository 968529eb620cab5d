/*
 * Formats asset problems into single messages and writes the collected ones to the log.
 */
#include "engine/assets/AssetErrors.h"

#include "engine/core/Log.h"

namespace Engine {

void AssetErrors::Add(std::string_view label, std::string_view field, std::string_view problem) {
  std::string message;
  // The 12 extra characters are the fixed text: 9 before the field name and 3 after it.
  message.reserve(label.size() + field.size() + problem.size() + 12);
  message += label;
  message += ": field '";
  message += field;
  message += "': ";
  message += problem;
  messages.push_back(std::move(message));
}

void AssetErrors::LogAll() const {
  for (const std::string& message : messages) Log::Error("{0}", message);
}

}  // namespace Engine
