/*
 * Picks one folder from an override and three environment variables, then makes sure it exists.
 * FromEnvironment gathers the candidates; ResolveDataDirectory takes the first usable one, makes
 * it absolute and creates it. A failure comes back as text in the result, without trying the next
 * candidate.
 */
#include "engine/prefs/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// Tests for empty text again, since sources can also be filled by hand, without Environment's
// filter.
bool IsSet(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

DataDirectorySources DataDirectorySources::FromEnvironment(std::optional<std::filesystem::path> overridePath) {
  return {std::move(overridePath), Environment("TAVRIN_DATA_DIR"), Environment("XDG_DATA_HOME"), Environment("HOME")};
}

DataDirectoryResult ResolveDataDirectory(const DataDirectorySources& sources) {
  std::filesystem::path chosen;
  if (sources.overridePath && !sources.overridePath->empty()) {
    chosen = *sources.overridePath;
  } else if (IsSet(sources.dataDirVariable)) {
    chosen = *sources.dataDirVariable;
  } else if (IsSet(sources.xdgDataHome) && std::filesystem::path(*sources.xdgDataHome).is_absolute()) {
    // The base-directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    chosen = std::filesystem::path(*sources.xdgDataHome) / "tavrin";
  } else if (IsSet(sources.home)) {
    // With XDG_DATA_HOME=data and HOME=/home/a, the relative path is skipped and this gives
    // /home/a/.local/share/tavrin.
    chosen = std::filesystem::path(*sources.home) / ".local" / "share" / "tavrin";
  } else {
    return {{}, "no data folder: neither --data-dir, TAVRIN_DATA_DIR, XDG_DATA_HOME nor HOME is set"};
  }

  std::error_code status;
  // A relative choice is resolved against the current directory now, so a later change of
  // directory cannot move it.
  std::filesystem::path directory = std::filesystem::absolute(chosen, status);
  if (status) return {{}, "data folder '" + chosen.string() + "': " + status.message()};
  std::filesystem::create_directories(directory, status);
  if (status) return {{}, "data folder '" + directory.string() + "' cannot be created: " + status.message()};
  if (!std::filesystem::is_directory(directory, status)) {
    return {{}, "data folder '" + directory.string() + "' is not a folder"};
  }
  return {directory, {}};
}

}  // namespace Engine
