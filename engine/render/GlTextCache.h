#pragma once
// Text strings drawn by SDL_ttf once and kept in atlas textures (one byte of coverage per
// texel), so a label costs a lookup per frame and labels share one texture per page.
// - A string is kept per pixel size and weight; the colour is applied when drawing.
// - Pages are 1024 x 1024; when the page limit is passed, everything is dropped at the start of
//   the next frame and strings are drawn again as they are asked for.
// - Strings are kept in one text arena and an open-addressing table, both of a fixed size, so a
//   new string (a money count that changed) allocates nothing; a full table drops everything at
//   the next frame too.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace Engine {

/// A string's place in the atlas.
struct TextImage {
  GLuint texture = 0;
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  ///< Top-left and bottom-right texcoords.
  int32_t width = 0;                                 ///< Pixels.
  int32_t height = 0;                                ///< Pixels: lines times the font's line height.
};

class GlTextCache {
 public:
  static constexpr int32_t PageSize = 1024;
  static constexpr size_t PageLimit = 8;
  static constexpr size_t StringLimit = 2048;     ///< Strings kept before everything is dropped.
  static constexpr size_t TextLimit = 64 * 1024;  ///< Bytes of text kept before the same.

  GlTextCache() = default;
  ~GlTextCache();
  GlTextCache(const GlTextCache&) = delete;
  GlTextCache& operator=(const GlTextCache&) = delete;

  /// Opens the fonts; false (and an error line) when the regular font cannot be opened. A
  /// missing bold font falls back to the regular one drawn bold.
  bool Initialise(const std::string& regularFontPath, const std::string& boldFontPath);
  /// Drops everything when the previous frame passed the page limit.
  void BeginFrame();
  /// The string at that pixel size; nullptr for empty text or text that cannot be drawn. The
  /// image stays valid until the next Get.
  /// Lines of a text with line breaks line up by column: 0 left, 1 centre, 2 right.
  const TextImage* Get(std::string_view text, int32_t pixelSize, bool bold, int32_t column = 0);
  size_t StringCount() const { return stringCount; }
  size_t PageCount() const { return pages.size(); }

 private:
  /// A string's weight and line alignment: bit 0 bold, bits 1..2 the column of its lines.
  using Style = int32_t;
  struct Slot {
    uint64_t hash = 0;
    uint32_t textStart = 0;  ///< In the arena.
    uint32_t textLength = 0;
    int32_t pixelSize = 0;
    Style style = 0;
    bool used = false;
    TextImage image;  ///< Width 0: the string could not be drawn (remembered so it logs once).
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
  /// The slot of the string, or the empty slot where it goes.
  Slot& Find(std::string_view text, int32_t pixelSize, Style style, uint64_t hash);
  /// Draws the string into the atlas; a zero-width image when it cannot be drawn.
  TextImage Draw(std::string_view text, int32_t pixelSize, bool bold, bool multiline, int32_t column);
  /// Sets the font's size only when it changes (setting it drops the font's glyph cache).
  void UseSize(_TTF_Font* font, int32_t pixelSize);

  _TTF_Font* regular = nullptr;
  _TTF_Font* boldFont = nullptr;
  bool ownsTtf = false;
  std::vector<Slot> slots;  ///< Open addressing; a power of two, twice StringLimit.
  TextImage overflow;       ///< A string drawn when there was no room left to keep it.
  std::vector<char> arena;  ///< The strings' text, back to back.
  size_t stringCount = 0;
  std::vector<Page> pages;
  std::vector<uint8_t> coverage;
  std::string terminated;  ///< The string being drawn, zero-terminated for SDL_ttf.
  bool dropPending = false;
  int32_t regularSize = 0;  ///< The size each font was last set to.
  int32_t boldSize = 0;
};

}  // namespace Engine
