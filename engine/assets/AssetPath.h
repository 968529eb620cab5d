#pragma once
// Asset paths: relative to the asset folder, "/" between parts, never leaving the folder.
#include <string>
#include <string_view>

namespace Engine {

struct AssetPathResult {
  std::string path;   ///< Normalised ("Data//A/./B" gives "Data/A/B"); empty on failure.
  std::string error;  ///< Empty on success.

  bool Ok() const { return error.empty(); }
};

/// Checks a path from code or data: rejects absolute paths, ".." parts, backslashes and NUL
/// bytes, so a tampered name cannot reach outside the asset folder. An empty path (the folder
/// itself) is accepted only when allowEmpty is set.
AssetPathResult NormaliseAssetPath(std::string_view path, bool allowEmpty = false);

}  // namespace Engine
