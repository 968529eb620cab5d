#pragma once
// Collects what is wrong with the loaded assets, so start-up can report every problem at once
// and refuse to run with broken content.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetErrors {
 public:
  void Add(std::string message) { messages.push_back(std::move(message)); }
  /// Adds "<label>: field '<field>': <problem>".
  void Add(std::string_view label, std::string_view field, std::string_view problem);
  void AddAll(const std::vector<std::string>& more) { messages.insert(messages.end(), more.begin(), more.end()); }

  bool Empty() const { return messages.empty(); }
  size_t Count() const { return messages.size(); }
  const std::vector<std::string>& Messages() const { return messages; }
  /// Writes each message as one error line.
  void LogAll() const;

 private:
  std::vector<std::string> messages;
};

}  // namespace Engine
