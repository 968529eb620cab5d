#pragma once
// Collects log lines while alive (and keeps them off the console); restores the sink after.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::Testing {

class LogCapture {
 public:
  LogCapture() {
    Log::SetSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
      lines.emplace_back(text);
    });
  }
  ~LogCapture() { Log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Errors() const { return errors; }
  const std::vector<std::string>& Lines() const { return lines; }
  /// True when some error line contains the text.
  bool HasError(std::string_view text) const {
    for (const auto& line : errors) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> errors;
  std::vector<std::string> lines;
};

}  // namespace Engine::Testing
