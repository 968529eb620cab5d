#pragma once
// Fixtures for the preference tests: a temporary folder and a capture of error lines.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::Testing {

/// A fresh folder under the system's temp folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device random;
    path = std::filesystem::temp_directory_path() / ("tavrin-prefs-" + std::to_string(getpid()) + "-" +
                                                     std::to_string(counter++) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

/// Collects error lines while alive, so tests can check what was reported.
class ErrorCapture {
 public:
  ErrorCapture() {
    Log::SetSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) lines.emplace_back(text);
    });
  }
  ~ErrorCapture() { Log::SetSink({}); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines; }
  void Clear() { lines.clear(); }

 private:
  std::vector<std::string> lines;
};

}  // namespace Engine::Testing
