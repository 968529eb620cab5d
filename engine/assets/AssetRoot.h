#pragma once
// Finding the resource folder the game reads its assets from.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// Candidates for the asset folder, in order of precedence.
struct AssetRootSources {
  std::optional<std::filesystem::path> overridePath;         ///< From a function call or --assets-dir.
  std::optional<std::string> assetsVariable;                 ///< $TAVRIN_ASSETS_DIR
  std::optional<std::filesystem::path> executableDirectory;  ///< Folder of the running program.
  std::optional<std::filesystem::path> sourceTree;           ///< assets/ of the source tree this was built from.

  /// The override plus this process's environment, executable folder and build-time source tree.
  static AssetRootSources FromProcess(std::optional<std::filesystem::path> overridePath = std::nullopt);
};

struct AssetRootResult {
  std::filesystem::path root;  ///< Absolute; empty on failure.
  std::string error;           ///< Empty on success.

  bool Ok() const { return error.empty(); }
};

/// The first of: the override, $TAVRIN_ASSETS_DIR, "assets" beside the executable, the source
/// tree's assets. An override or variable that names no folder is an error, not skipped: a
/// mistyped flag must not silently pick other assets.
AssetRootResult ResolveAssetRoot(const AssetRootSources& sources);

}  // namespace Engine
