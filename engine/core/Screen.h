#pragma once
// Size of the drawable area in pixels, set by the platform (or by tests) and read by cameras,
// canvases and game code.
#include <cstdint>

namespace Engine {

class Screen {
 public:
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }
  float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
  /// Dots per inch of the display; 0 when unknown.
  float Dpi() const { return dpi; }
  void SetSize(int32_t widthPixels, int32_t heightPixels) {
    width = widthPixels > 0 ? widthPixels : 1;
    height = heightPixels > 0 ? heightPixels : 1;
  }
  void SetDpi(float dotsPerInch) { dpi = dotsPerInch; }

 private:
  int32_t width = 540;  ///< The game's default portrait window.
  int32_t height = 960;
  float dpi = 0.0f;
};

}  // namespace Engine
