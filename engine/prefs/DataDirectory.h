#pragma once
// Where the game keeps the player's files (the preference store among them).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// File name of the preference store inside the data folder.
inline constexpr std::string_view PrefsFileName = "prefs.sqlite3";

/// What the data folder is chosen from, in this order of precedence.
struct DataDirectorySources {
  std::optional<std::filesystem::path> overridePath;  ///< Given by the caller (--data-dir).
  std::optional<std::string> dataDirVariable;         ///< $TAVRIN_DATA_DIR
  std::optional<std::string> xdgDataHome;             ///< $XDG_DATA_HOME; ignored unless absolute.
  std::optional<std::string> home;                    ///< $HOME

  /// The override plus this process's environment variables.
  static DataDirectorySources FromEnvironment(std::optional<std::filesystem::path> overridePath = std::nullopt);
};

struct DataDirectoryResult {
  std::filesystem::path directory;  ///< Absolute; empty on failure.
  std::string error;                ///< Empty on success.

  bool Ok() const { return error.empty(); }
};

/// The data folder, created if missing: the override, else $TAVRIN_DATA_DIR, else
/// $XDG_DATA_HOME/tavrin, else $HOME/.local/share/tavrin. Empty values count as unset.
DataDirectoryResult ResolveDataDirectory(const DataDirectorySources& sources);

}  // namespace Engine
