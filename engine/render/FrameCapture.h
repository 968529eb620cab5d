#pragma once
// Reading back what was drawn, and saving it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// The bound framebuffer's pixels as RGBA bytes, top row first (as image files store them).
void ReadFramebuffer(int32_t width, int32_t height, std::vector<uint8_t>& rgba);
/// Writes RGBA pixels (top row first) as a PNG; false (and an error line) when it cannot.
bool WritePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba);

}  // namespace Engine
