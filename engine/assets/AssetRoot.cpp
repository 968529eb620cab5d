/*
 * Gathers the places an asset folder may be from the process and picks one of them. FromProcess
 * fills the candidates without testing whether their folders exist, and ResolveAssetRoot tests
 * them in order and stops at the first that fits. An override or environment variable is final,
 * through Required, while the later candidates fall through to the next one and are collected for
 * the error text.
 */
#include "engine/assets/AssetRoot.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

namespace {

bool IsFolder(const std::filesystem::path& path) {
  // The error_code overload does not throw, so a path that cannot be examined counts as no folder.
  std::error_code status;
  return std::filesystem::is_directory(path, status);
}

AssetRootResult Chosen(const std::filesystem::path& folder) {
  // Makes the path absolute and removes "." and ".." by text alone. If the absolute path cannot be
  // worked out, the folder is returned as it was given.
  std::error_code status;
  std::filesystem::path absolute = std::filesystem::absolute(folder, status);
  return {status ? folder : absolute.lexically_normal(), {}};
}

AssetRootResult Required(const std::filesystem::path& folder, const char* what) {
  if (IsFolder(folder)) return Chosen(folder);
  return {{}, std::string("asset folder '") + folder.string() + "' given by " + what + " does not exist"};
}

}  // namespace

AssetRootSources AssetRootSources::FromProcess(std::optional<std::filesystem::path> overridePath) {
  AssetRootSources sources;
  sources.overridePath = std::move(overridePath);
  // A variable set to an empty text counts as unset, so the search goes on.
  if (const char* variable = std::getenv("TAVRIN_ASSETS_DIR"); variable != nullptr && *variable != '\0') {
    sources.assetsVariable = variable;
  }
  std::error_code status;
  // When the link cannot be read, both the executable's folder and the installed tree stay unset
  // and are skipped later.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", status);
  if (!status) {
    sources.executableDirectory = executable.parent_path();
#ifdef TAVRIN_ASSETS_FROM_PROGRAM
    sources.installedTree = (executable.parent_path() / TAVRIN_ASSETS_FROM_PROGRAM).lexically_normal();
#endif
  }
#ifdef TAVRIN_SOURCE_ASSETS_DIR
  sources.sourceTree = std::filesystem::path(TAVRIN_SOURCE_ASSETS_DIR);
#endif
  return sources;
}

AssetRootResult ResolveAssetRoot(const AssetRootSources& sources) {
  if (sources.overridePath && !sources.overridePath->empty()) return Required(*sources.overridePath, "--assets-dir");
  if (sources.assetsVariable && !sources.assetsVariable->empty()) {
    return Required(*sources.assetsVariable, "TAVRIN_ASSETS_DIR");
  }
  std::string tried;
  if (sources.executableDirectory) {
    const std::filesystem::path beside = *sources.executableDirectory / "assets";
    if (IsFolder(beside)) return Chosen(beside);
    tried += " '" + beside.string() + "'";
  }
  for (const std::optional<std::filesystem::path>& tree : {sources.installedTree, sources.sourceTree}) {
    if (!tree) continue;
    if (IsFolder(*tree)) return Chosen(*tree);
    // Each entry brings its own leading space, so the list follows "(tried" directly.
    tried += " '" + tree->string() + "'";
  }
  return {{},
          "no asset folder found (tried" + (tried.empty() ? std::string(" nothing") : tried) +
              "); pass --assets-dir or set TAVRIN_ASSETS_DIR"};
}

}  // namespace Engine
