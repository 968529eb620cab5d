#pragma once
// The game's resource folder: JSON assets by path (parsed once and cached) and plain files.
//
// - Paths are relative to the folder and checked (see NormaliseAssetPath).
// - JSON assets are named without extension: "Data/ConfigDataObject" is
//   <root>/Data/ConfigDataObject.json. Other files are named with theirs: "Sounds/Drop.wav".
// - Nothing here logs: results carry one message per failure, naming the file, for the caller
//   to log or collect (AssetErrors) before refusing to start.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonAsset.h"

namespace Engine {

struct AssetFileResult {
  std::filesystem::path file;  ///< Empty on failure.
  std::string error;           ///< Empty on success.

  bool Ok() const { return error.empty(); }
};

struct AssetBytesResult {
  std::vector<std::byte> bytes;
  std::string error;  ///< Empty on success.

  bool Ok() const { return error.empty(); }
};

class AssetLibrary {
 public:
  /// root: the asset folder (see ResolveAssetRoot).
  explicit AssetLibrary(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root; }

  /// The JSON asset at path; the file is read and parsed on the first successful load only.
  [[nodiscard]] JsonAssetResult Load(std::string_view path);
  /// Every .json file directly inside folder, in file name order, each cached like Load. A file
  /// that fails is reported in errors and the others still come.
  [[nodiscard]] JsonAssetList LoadAll(std::string_view folder);
  /// Reads path again from disk, replacing the cached copy (kept if the new read fails).
  [[nodiscard]] JsonAssetResult Reload(std::string_view path);
  /// Forgets every cached asset; views already handed out stay valid.
  void ClearCache() { cache.clear(); }
  size_t CachedCount() const { return cache.size(); }

  /// The file of a non-JSON asset by path with extension; an error when there is no such file.
  [[nodiscard]] AssetFileResult ResolveFile(std::string_view path) const;
  /// The whole content of a non-JSON asset by path with extension.
  [[nodiscard]] AssetBytesResult ReadBytes(std::string_view path) const;

  /// How messages name a file at a relative path: "<root folder name>/<path>".
  std::string Label(std::string_view relativePath) const;

 private:
  JsonAssetResult ReadJson(const std::string& path) const;

  std::filesystem::path root;
  std::map<std::string, JsonAsset, std::less<>> cache;  ///< By normalised path without extension.
};

}  // namespace Engine
