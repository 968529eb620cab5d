/*
 * Turns strings into textured rectangles: SDL_ttf renders a string once, its alpha is copied into
 * a shared atlas page, and later requests are answered from a hash table. Get probes the table
 * through Find and on a miss calls Draw, which sizes the font, renders, reserves a spot through
 * Place and uploads. Passing a limit only sets dropPending; BeginFrame does the clearing, so it
 * belongs before the frame's first Get. Creating, filling or deleting pages needs the GL context
 * current, in the destructor too.
 */
#include "engine/render/GlTextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr int32_t kPadding = 1;  ///< Empty texels around each string, so filtering never bleeds.
}

// Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last. boldFont may be the
// same pointer as regular, and the comparison keeps it from being closed twice.
GlTextCache::~GlTextCache() {
  DropAll();
  if (boldFont && boldFont != regular) TTF_CloseFont(boldFont);
  if (regular) TTF_CloseFont(regular);
  if (ownsTtf) TTF_Quit();
}

bool GlTextCache::Initialise(const std::string& regularFontPath, const std::string& boldFontPath) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      Log::Error("Cannot start the font library: {0}", TTF_GetError());
      return false;
    }
    ownsTtf = true;
  }
  regular = TTF_OpenFont(regularFontPath.c_str(), 16);
  if (!regular) {
    Log::Error("Cannot open the font '{0}': {1}", regularFontPath, TTF_GetError());
    return false;
  }
  boldFont = boldFontPath.empty() ? nullptr : TTF_OpenFont(boldFontPath.c_str(), 16);
  if (!boldFont) {
    if (!boldFontPath.empty())
      Log::Error("Cannot open the bold font '{0}'; drawing the regular one bold", boldFontPath);
    boldFont = regular;
  }
  regularSize = boldSize = 16;
  // 4096 slots: Find masks instead of dividing, so the count has to stay a power of two. The arena
  // is reserved in full because Get treats its capacity as a hard end.
  slots.resize(StringLimit * 2);
  arena.reserve(TextLimit);
  terminated.reserve(256);
  return true;
}

void GlTextCache::UseSize(TTF_Font* font, int32_t pixelSize) {
  int32_t& current = font == regular ? regularSize : boldSize;
  if (current == pixelSize) return;
  TTF_SetFontSize(font, pixelSize);
  current = pixelSize;
  if (boldFont == regular) regularSize = boldSize = pixelSize;
}

// Clearing waits for this point because callers may hold texture ids and texcoords from earlier in
// a frame; deleting pages inside Get would leave those pointing at nothing.
void GlTextCache::BeginFrame() {
  if (dropPending) DropAll();
  dropPending = false;
}

void GlTextCache::DropAll() {
  for (Slot& slot : slots) slot = Slot{};
  arena.clear();
  stringCount = 0;
  overflow = TextImage{};
  for (Page& page : pages) glDeleteTextures(1, &page.texture);
  pages.clear();
}

void GlTextCache::AddPage() {
  Page page;
  glGenTextures(1, &page.texture);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, PageSize, PageSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  pages.push_back(page);
  if (pages.size() > PageLimit) dropPending = true;
}

// Shelf packing: strings go left to right on a shelf as tall as its tallest entry. Only the last
// page is tried, so gaps on earlier pages stay unused until a drop. A 100 x 20 string takes 102 x
// 22; on a fresh page it lands at (1, 1) and the next one starts at x = 103.
bool GlTextCache::Place(int32_t width, int32_t height, size_t& pageIndex, int32_t& x, int32_t& y) {
  const int32_t w = width + kPadding * 2;
  const int32_t h = height + kPadding * 2;
  if (w > PageSize || h > PageSize) return false;
  if (pages.empty()) AddPage();
  Page* page = &pages.back();
  if (page->cursorX + w > PageSize) {  // Next shelf.
    page->shelfY += page->shelfHeight;
    page->cursorX = 0;
    page->shelfHeight = 0;
  }
  if (page->shelfY + h > PageSize) {
    AddPage();
    page = &pages.back();
  }
  pageIndex = pages.size() - 1;
  x = page->cursorX + kPadding;
  y = page->shelfY + kPadding;
  page->cursorX += w;
  page->shelfHeight = std::max(page->shelfHeight, h);
  return true;
}

GlTextCache::Slot& GlTextCache::Find(std::string_view text, int32_t pixelSize, Style style, uint64_t hash) {
  const size_t mask = slots.size() - 1;
  // Linear probing that wraps, so slot 4095 is followed by 0. The loop ends on an unknown string
  // only because Get keeps one slot unused; slots are never freed singly, so an unused one proves
  // the string is absent.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots[i];
    if (!slot.used) return slot;
    if (slot.hash == hash && slot.pixelSize == pixelSize && slot.style == style &&
        std::string_view(arena.data() + slot.textStart, slot.textLength) == text) {
      return slot;
    }
  }
}

const TextImage* GlTextCache::Get(std::string_view text, int32_t pixelSize, bool bold, int32_t column) {
  if (text.empty() || !regular) return nullptr;
  const bool multiline = text.find('\n') != std::string_view::npos;
  // The column only matters with line breaks, so single-line text gets 0 there and shares one
  // drawing across alignments. Bold text with centred lines gives 1 | (1 << 1) = 3.
  const Style style = (bold ? 1 : 0) | (multiline ? std::clamp(column, 0, 2) << 1 : 0);
  const uint64_t hash = std::hash<std::string_view>{}(text) ^ (static_cast<uint64_t>(pixelSize) * 2654435761u) ^
                        (static_cast<uint64_t>(style) * 0x9E3779B97F4A7C15ull);
  Slot* slot = &Find(text, pixelSize, style, hash);
  if (slot->used) return slot->image.width > 0 ? &slot->image : nullptr;

  const TextImage image = Draw(text, pixelSize, bold, multiline, column);
  if (stringCount >= StringLimit || arena.size() + text.size() > TextLimit) dropPending = true;  // Next frame.
  // The + 1 holds back one slot, without which Find could loop forever on a string it does not
  // know.
  if (stringCount + 1 >= slots.size() || arena.size() + text.size() > arena.capacity()) {
    // No room left this frame: drawn, not kept (the storage never grows, nothing moves).
    overflow = image;
    return overflow.width > 0 ? &overflow : nullptr;
  }
  // Failures are remembered too (width 0), so a bad string logs once, not every frame.
  slot->used = true;
  slot->hash = hash;
  slot->textStart = static_cast<uint32_t>(arena.size());
  slot->textLength = static_cast<uint32_t>(text.size());
  slot->pixelSize = pixelSize;
  slot->style = style;
  slot->image = image;
  arena.insert(arena.end(), text.begin(), text.end());
  ++stringCount;
  return slot->image.width > 0 ? &slot->image : nullptr;
}

TextImage GlTextCache::Draw(std::string_view text, int32_t pixelSize, bool bold, bool multiline, int32_t column) {
  // SDL_ttf reads a zero-terminated string: the text goes through a reused buffer.
  terminated.assign(text);
  TTF_Font* font = bold ? boldFont : regular;
  UseSize(font, pixelSize);
  // Set on every draw because regular may serve both weights, and a plain string after a bold one
  // must not come out bold.
  TTF_SetFontStyle(font, bold && font == regular ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (multiline) {
    const int alignments[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, alignments[std::clamp(column, 0, 2)]);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, terminated.c_str(), white, 0);
  } else {
    surface = TTF_RenderUTF8_Blended(font, terminated.c_str(), white);
  }
  TextImage image;
  size_t pageIndex = 0;
  int32_t x = 0, y = 0;
  if (!surface) {
    Log::Error("Cannot draw the text '{0}': {1}", text, TTF_GetError());
  } else if (!Place(surface->w, surface->h, pageIndex, x, y)) {
    Log::Error("The text '{0}' at {1} px is too large to draw ({2} x {3} px)", text, pixelSize, surface->w, surface->h);
  } else {
    // The surface is 32-bit with padded rows; keep the alpha channel only, tightly packed.
    coverage.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    SDL_LockSurface(surface);
    // Blended text carries its coverage in alpha, and Ashift says where that byte sits: with a
    // shift of 24, 0x80FFFFFF gives 0x80.
    const uint8_t shift = surface->format->Ashift;
    for (int32_t row = 0; row < surface->h; ++row) {
      const auto* pixels =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                            static_cast<size_t>(row) * static_cast<size_t>(surface->pitch));
      for (int32_t at = 0; at < surface->w; ++at) {
        coverage[static_cast<size_t>(row * surface->w + at)] = static_cast<uint8_t>((pixels[at] >> shift) & 0xFF);
      }
    }
    SDL_UnlockSurface(surface);
    glBindTexture(GL_TEXTURE_2D, pages[pageIndex].texture);
    // Rows in coverage have no padding, so a width such as 13 would be read skewed at the default
    // alignment of 4, which is put back afterwards for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, surface->w, surface->h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const float size = static_cast<float>(PageSize);
    image = {pages[pageIndex].texture,
             static_cast<float>(x) / size,
             static_cast<float>(y) / size,
             static_cast<float>(x + surface->w) / size,
             static_cast<float>(y + surface->h) / size,
             surface->w,
             surface->h};
  }
  if (surface) SDL_FreeSurface(surface);
  return image;
}

}  // namespace Engine
