/*
 * Turns asset paths into files under the root folder and reads them as parsed JSON or raw bytes.
 * Public calls normalise the path first, and the JSON ones use the result as the cache key, so
 * different spellings of a path share one entry. Load looks in the cache before the disk, Reload
 * goes straight to the disk, and LoadAll lists a folder and sends each name through Load. Failures
 * come back as text in the result.
 */
#include "engine/assets/AssetLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/json/JsonParse.h"

namespace Engine {

namespace {

constexpr std::string_view JsonExtension = ".json";

struct FileRead {
  std::string content;
  std::string error;
};

// An empty error means success, so an empty file is a valid read with empty content. The file
// checks use the error_code overloads, which report a failed query through status instead of
// throwing a filesystem error.
FileRead ReadWholeFile(const std::filesystem::path& file) {
  std::error_code status;
  if (!std::filesystem::exists(file, status)) return {{}, "not found"};
  if (!std::filesystem::is_regular_file(file, status)) return {{}, "is not a file"};
  // Binary mode keeps the bytes as stored, without newline translation on Windows.
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return {{}, "cannot be opened"};
  std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) return {{}, "cannot be read"};
  return {std::move(content), {}};
}

std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

AssetLibrary::AssetLibrary(std::filesystem::path folder) : root(std::move(folder)) {
  root = root.lexically_normal();
  // With a trailing slash, filename() is empty and Label would lose the folder name:
  // "game/assets/" becomes "game/assets". A bare "/" has no relative path and stays as it is.
  if (root.has_relative_path() && root.filename().empty()) root = root.parent_path();  // Drop a trailing '/'.
}

std::string AssetLibrary::Label(std::string_view relativePath) const {
  std::string label = root.filename().string();
  // A root such as "/" has no file name, so the whole path stands in for it.
  if (label.empty()) label = root.string();
  if (!relativePath.empty()) {
    label += '/';
    label += relativePath;
  }
  return label;
}

// Takes a normalised path without extension and leaves the cache alone; Load and Reload decide
// what to store.
JsonAssetResult AssetLibrary::ReadJson(const std::string& path) const {
  const std::string relativeFile = path + std::string(JsonExtension);
  const std::string label = Label(relativeFile);
  FileRead read = ReadWholeFile(root / relativeFile);
  if (!read.error.empty()) return {std::nullopt, label + ": " + read.error};
  JsonParseResult parsed = ParseJsonObject(read.content);
  if (!parsed.Ok()) return {std::nullopt, label + ": not valid JSON: " + parsed.error};
  return {JsonAsset{path, FileName(path), label, std::move(parsed.value)}, {}};
}

JsonAssetResult AssetLibrary::Load(std::string_view path) {
  const AssetPathResult normalised = NormaliseAssetPath(path);
  if (!normalised.Ok()) return {std::nullopt, normalised.error};
  // "Data//A" and "Data/A" both look up "Data/A".
  if (const auto cached = cache.find(normalised.path); cached != cache.end()) return {cached->second, {}};
  JsonAssetResult result = ReadJson(normalised.path);
  // Only successes are stored, so a failed asset is read from disk again on the next call.
  if (result.Ok()) cache.insert_or_assign(normalised.path, *result.asset);
  return result;
}

JsonAssetResult AssetLibrary::Reload(std::string_view path) {
  const AssetPathResult normalised = NormaliseAssetPath(path);
  if (!normalised.Ok()) return {std::nullopt, normalised.error};
  JsonAssetResult result = ReadJson(normalised.path);
  // Storing only after a successful read keeps the old entry when the new file is missing or
  // malformed.
  if (result.Ok()) cache.insert_or_assign(normalised.path, *result.asset);
  return result;
}

JsonAssetList AssetLibrary::LoadAll(std::string_view folder) {
  JsonAssetList list;
  // The true argument lets an empty folder name stand for the root itself.
  const AssetPathResult normalised = NormaliseAssetPath(folder, true);
  if (!normalised.Ok()) {
    list.errors.push_back(normalised.error);
    return list;
  }
  const std::filesystem::path directory = normalised.path.empty() ? root : root / normalised.path;
  std::error_code status;
  if (!std::filesystem::is_directory(directory, status)) {
    list.errors.push_back(Label(normalised.path) + ": folder not found");
    return list;
  }

  std::vector<std::string> names;
  // Stops at the end of the folder or at the first listing error. Names gathered before an error
  // are still loaded below, so a list can hold both assets and errors.
  for (std::filesystem::directory_iterator entry(directory, status), end; !status && entry != end;
       entry.increment(status)) {
    const std::filesystem::path& file = entry->path();
    // Load adds the extension again, so only the stem is kept. The comparison is exact: "A.JSON"
    // is passed over, and so is a folder named "A.json".
    if (file.extension() == JsonExtension && entry->is_regular_file(status)) names.push_back(file.stem().string());
  }
  if (status) list.errors.push_back(Label(normalised.path) + ": folder cannot be listed: " + status.message());
  std::sort(names.begin(), names.end());  // Byte order of the names: the same on every machine.

  for (const std::string& name : names) {
    // For the root the name stands alone, because "/A" would be rejected as absolute.
    JsonAssetResult result = Load(normalised.path.empty() ? name : normalised.path + "/" + name);
    if (result.Ok()) {
      list.assets.push_back(std::move(*result.asset));
    } else {
      list.errors.push_back(std::move(result.error));
    }
  }
  return list;
}

AssetFileResult AssetLibrary::ResolveFile(std::string_view path) const {
  const AssetPathResult normalised = NormaliseAssetPath(path);
  if (!normalised.Ok()) return {{}, normalised.error};
  const std::filesystem::path file = root / normalised.path;
  std::error_code status;
  // A folder at this path also counts as not found.
  if (!std::filesystem::is_regular_file(file, status)) return {{}, Label(normalised.path) + ": not found"};
  return {file, {}};
}

AssetBytesResult AssetLibrary::ReadBytes(std::string_view path) const {
  const AssetFileResult located = ResolveFile(path);
  if (!located.Ok()) return {{}, located.error};
  FileRead read = ReadWholeFile(located.file);
  // ResolveFile has already accepted this path, so normalising it again cannot fail and gives the
  // message its clean spelling.
  if (!read.error.empty()) return {{}, Label(NormaliseAssetPath(path).path) + ": " + read.error};
  AssetBytesResult result;
  // transform writes into existing elements, so the buffer needs its full size first.
  result.bytes.resize(read.content.size());
  std::transform(read.content.begin(), read.content.end(), result.bytes.begin(),
                 [](char c) { return static_cast<std::byte>(c); });
  return result;
}

}  // namespace Engine
