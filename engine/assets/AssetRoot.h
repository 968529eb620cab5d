#pragma once
// Finding the resource folder the game reads its assets from.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// Candidates for the asset folder (ResolveAssetRoot gives their order of precedence).
struct AssetRootSources {
  std::optional<std::filesystem::path> overridePath;         ///< --assets-dir (a tool may pass its own).
  std::optional<std::string> assetsVariable;                 ///< $TAVRIN_ASSETS_DIR
  std::optional<std::filesystem::path> executableDirectory;  ///< Folder of the running program.
  std::optional<std::filesystem::path> sourceTree;           ///< assets/ of the source tree this was built from.
  std::optional<std::filesystem::path> installedTree;        ///< Where an install put them, by the program's folder.

  /// The override plus this process's environment, executable folder, the installed assets
  /// beside it (bin/../share/tavrin/assets) and the build-time source tree.
  static AssetRootSources FromProcess(std::optional<std::filesystem::path> overridePath = std::nullopt);
};

struct AssetRootResult {
  std::filesystem::path root;  ///< Absolute; empty on failure.
  std::string error;           ///< Empty on success.

  bool Ok() const { return error.empty(); }
};

/// The first of: the override, $TAVRIN_ASSETS_DIR, "assets" beside the executable, the installed
/// assets, the source tree's assets. An override or variable that names no folder is an error,
/// not skipped: a mistyped flag must not silently pick other assets.
AssetRootResult ResolveAssetRoot(const AssetRootSources& sources);

}  // namespace Engine
