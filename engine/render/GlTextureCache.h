#pragma once
// Image textures by asset name ("Icons/Coin" is <texture directory>/Icons/Coin.png), loaded on
// first use. A name that cannot be loaded logs once and draws nothing.
#include <GLES3/gl3.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

struct GlTexture {
  GLuint id = 0;  ///< 0: could not be loaded.
  int32_t width = 0;
  int32_t height = 0;
};

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  /// Where names are looked up; set before the first Get.
  void SetDirectory(std::string path) { directory = std::move(path); }
  /// The texture of an asset name; id 0 when the name is unsafe, missing or not an image.
  const GlTexture& Get(std::string_view name);
  /// Loads every PNG under the directory (a few small icons), so none is decoded in a frame
  /// that shows; returns the name of one that loaded, or "" when none did.
  std::string LoadAll();
  /// True for a relative path of plain parts: no "..", no leading '/', no backslash.
  static bool IsSafeName(std::string_view name);

 private:
  /// Looked up by string_view: a textured image each frame builds no string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::string directory;
  std::unordered_map<std::string, GlTexture, NameHash, std::equal_to<>> textures;
};

}  // namespace Engine
