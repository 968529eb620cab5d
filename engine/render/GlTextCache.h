#pragma once
// Text strings drawn by SDL_ttf once and kept in atlas textures (one byte of coverage per
// texel), so a label costs a lookup per frame and labels share one texture per page.
// - A string is kept per pixel size and weight; the colour is applied when drawing.
// - Pages are 1024 x 1024; when the page limit is passed, everything is dropped at the start of
//   the next frame and strings are drawn again as they are asked for.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace Engine {

/// A string's place in the atlas.
struct TextImage {
  GLuint texture = 0;
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  ///< Top-left and bottom-right texcoords.
  int32_t width = 0;   ///< Pixels.
  int32_t height = 0;  ///< Pixels: lines times the font's line height.
};

class GlTextCache {
 public:
  static constexpr int32_t PageSize = 1024;
  static constexpr size_t PageLimit = 8;

  GlTextCache() = default;
  ~GlTextCache();
  GlTextCache(const GlTextCache&) = delete;
  GlTextCache& operator=(const GlTextCache&) = delete;

  /// Opens the fonts; false (and an error line) when the regular font cannot be opened. A
  /// missing bold font falls back to the regular one drawn bold.
  bool Initialise(const std::string& regularFontPath, const std::string& boldFontPath);
  /// Drops everything when the previous frame passed the page limit.
  void BeginFrame();
  /// The string at that pixel size; nullptr for empty text or text that cannot be drawn.
  /// Lines of a text with line breaks line up by column: 0 left, 1 centre, 2 right.
  const TextImage* Get(std::string_view text, int32_t pixelSize, bool bold, int32_t column = 0);
  size_t StringCount() const { return strings.size(); }
  size_t PageCount() const { return pages.size(); }

 private:
  /// A string's weight and line alignment: bit 0 bold, bits 1..2 the column of its lines.
  using Style = int32_t;
  struct Key {
    std::string text;
    int32_t pixelSize;
    Style style;
  };
  struct KeyView {
    std::string_view text;
    int32_t pixelSize;
    Style style;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& key) const;
    size_t operator()(const Key& key) const { return (*this)(KeyView{key.text, key.pixelSize, key.style}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const Key& key) { return {key.text, key.pixelSize, key.style}; }
    static KeyView View(const KeyView& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const KeyView x = View(a), y = View(b);
      return x.pixelSize == y.pixelSize && x.style == y.style && x.text == y.text;
    }
  };
  struct Page {
    GLuint texture = 0;
    int32_t cursorX = 0;
    int32_t shelfY = 0;
    int32_t shelfHeight = 0;
  };

  bool Place(int32_t width, int32_t height, size_t& pageIndex, int32_t& x, int32_t& y);
  void AddPage();
  void DropAll();

  _TTF_Font* regular = nullptr;
  _TTF_Font* boldFont = nullptr;
  bool ownsTtf = false;
  std::unordered_map<Key, TextImage, KeyHash, KeyEqual> strings;
  std::vector<Page> pages;
  std::vector<uint8_t> coverage;
  bool dropPending = false;
};

}  // namespace Engine
