/*
 * Renames a file to a free name stamped with the time, then renames its side files to match. The
 * main file goes first: if that rename fails, nothing has moved and the caller gets the reason.
 */
#include "engine/prefs/MoveAsideFile.h"

#include <array>
#include <ctime>
#include <system_error>

namespace Engine {

namespace {

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  const size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
  return std::string(text.data(), length);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  // Appends to the name itself, where the / operator would add a folder level.
  result += suffix;
  return result;
}

}  // namespace

std::optional<std::filesystem::path> MoveAsideFile(const std::filesystem::path& file, std::string& error) {
  const std::string base = ".corrupt-" + UtcTimestamp();
  std::filesystem::path target = WithSuffix(file, base);
  std::error_code status;
  // The stamp counts whole seconds, so a second move within the same second finds its name taken
  // and gets "-2". The symlink test catches a dangling link, which exists() reports as missing.
  for (int attempt = 2; std::filesystem::exists(target, status) || std::filesystem::is_symlink(target, status);
       ++attempt) {
    target = WithSuffix(file, base + "-" + std::to_string(attempt));
  }
  std::filesystem::rename(file, target, status);
  if (status) {
    error = status.message();
    return std::nullopt;
  }
  // The side files belong to the moved database; keep them next to it under its new name.
  for (const char* side : {"-wal", "-shm"}) {
    const std::filesystem::path sideFile = WithSuffix(file, side);
    if (std::filesystem::exists(sideFile, status)) std::filesystem::rename(sideFile, WithSuffix(target, side), status);
  }
  return target;
}

}  // namespace Engine
