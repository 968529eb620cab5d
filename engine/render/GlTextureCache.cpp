/*
 * Loads PNG files into mipmapped GL textures, one per name, and hands out references that last as
 * long as the cache. Get does the work on a miss, after IsSafeName has checked the name; LoadAll
 * walks the directory and sends each name it finds through Get. Loading and the destructor need
 * the GL context current.
 */
#include "engine/render/GlTextureCache.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

GlTextureCache::~GlTextureCache() {
  for (auto& [name, texture] : textures) {
    if (texture.id) glDeleteTextures(1, &texture.id);
  }
}

bool GlTextureCache::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= makes a trailing slash count: "Icons/" has size 6, so a last pass at start 6 finds an
  // empty part and refuses the name. "Icons/Coin" yields two parts and ends with start at 11.
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

const GlTexture& GlTextureCache::Get(std::string_view name) {
  if (const auto found = textures.find(name); found != textures.end()) return found->second;
  // The entry goes in before any check, so a failure leaves id 0 behind and the next call returns
  // that without touching the disk. References to entries survive a rehash, as unordered_map
  // guarantees.
  GlTexture& texture = textures.try_emplace(std::string(name)).first->second;
  if (!IsSafeName(name)) {
    Log::Error("Texture name '{0}' is not a plain relative asset path; not loaded", name);
    return texture;
  }
  const std::string path = directory + "/" + std::string(name) + ".png";
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Error("Cannot load the texture '{0}' from {1}: {2}", name, path, stbi_failure_reason());
    return texture;
  }
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  stbi_image_free(pixels);
  texture.width = width;
  texture.height = height;
  return texture;
}

std::string GlTextureCache::LoadAll() {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  const fs::path root(directory);
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != ".png") continue;
    // Icons/Coin.png under the directory becomes "Icons/Coin", with '/' on every platform, so the
    // key equals the one callers pass.
    fs::path name = it->path().lexically_relative(root);
    name.replace_extension();
    names.push_back(name.generic_string());
  }
  std::sort(names.begin(), names.end());  // The same order on every machine.
  std::string loaded;
  for (const std::string& name : names) {
    if (Get(name).id != 0 && loaded.empty()) loaded = name;
  }
  return loaded;
}

}  // namespace Engine
