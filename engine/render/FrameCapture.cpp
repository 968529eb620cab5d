/*
 * Copies the bound framebuffer into memory, turned to top row first, and encodes such pixels as a
 * PNG. The two functions share the layout of four bytes per pixel with no row padding.
 */
#include "engine/render/FrameCapture.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

void ReadFramebuffer(int32_t width, int32_t height, std::vector<uint8_t>& rgba) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  rgba.resize(rowBytes * static_cast<size_t>(height));
  // Keeps rows as long as rowBytes: at an alignment of 8, an odd width would add 4 bytes to each
  // row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom row first.
  for (int32_t row = 0; row < height / 2; ++row) {
    // With height 5, rows 0 and 4 swap, then 1 and 3; row 2 stays.
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes),
                     rgba.begin() + static_cast<std::ptrdiff_t>((row + 1) * rowBytes),
                     rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * rowBytes));
  }
}

bool WritePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Cannot write '{0}': {1} x {2} pixels do not match {3} bytes", path, width, height, rgba.size());
    return false;
  }
  // Cleared first so that the message below cannot report an older, unrelated error.
  errno = 0;
  if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    Log::Error("Cannot write the PNG '{0}': {1}", path, errno != 0 ? std::strerror(errno) : "the encoder failed");
    return false;
  }
  return true;
}

}  // namespace Engine
