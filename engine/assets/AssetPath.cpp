/*
 * Checks an asset path and rebuilds it part by part, or returns an error that quotes the path as
 * it was given.
 */
#include "engine/assets/AssetPath.h"

namespace Engine {

namespace {

AssetPathResult Rejected(std::string_view path, std::string_view reason) {
  return {{}, "asset path '" + std::string(path) + "' " + std::string(reason)};
}

}  // namespace

AssetPathResult NormaliseAssetPath(std::string_view path, bool allowEmpty) {
  if (path.find('\0') != std::string_view::npos) return Rejected(path, "contains a NUL byte");
  if (path.find('\\') != std::string_view::npos) return Rejected(path, "contains '\\'; use '/' between parts");
  if (!path.empty() && path.front() == '/')
    return Rejected(path, "is absolute; asset paths are relative to the asset folder");

  std::string normalised;
  size_t start = 0;
  // The <= allows a last pass at the very end: "A/" gives "A", then an empty part that is dropped.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    // Only a whole part counts, so "..A" is accepted, while "A/../B" is rejected and not shortened
    // to "B".
    if (part == "..") return Rejected(path, "contains '..'; asset paths stay inside the asset folder");
    if (!part.empty() && part != ".") {
      if (!normalised.empty()) normalised += '/';
      normalised += part;
    }
    start = end + 1;
  }
  // Paths made only of dots and slashes, such as "./.", also end up empty here.
  if (normalised.empty() && !allowEmpty) return Rejected(path, "names no asset");
  return {normalised, {}};
}

}  // namespace Engine
