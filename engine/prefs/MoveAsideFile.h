#pragma once
// Private to engine/prefs: moving an unusable store file out of the way without losing it.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// Renames file to "<file>.corrupt-<UTC yyyymmdd-hhmmss>" (adding "-2", "-3", ... if that name
/// is taken), along with its SQLite side files ("-wal", "-shm"). Nothing when the rename failed;
/// error then says why.
std::optional<std::filesystem::path> MoveAsideFile(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
