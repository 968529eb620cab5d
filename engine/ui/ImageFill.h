#pragma once
// How an Image covers its rect: whole (simple) or partly (filled, by fill amount).
#include <cstdint>
#include <string_view>

namespace Engine {

enum class ImageType : int32_t {
  Simple = 0,  ///< The whole sprite stretched over the rect.
  Filled = 1,  ///< Only the fillAmount part of the rect, by the fill method.
};

enum class FillMethod : int32_t {
  Horizontal = 0,  ///< Origin 0 fills from the left, 1 from the right.
  Vertical = 1,    ///< Origin 0 fills from the bottom, 1 from the top.
  Radial360 = 2,   ///< A pie about the centre; origin 0 starts at the bottom, 1 right, 2 top, 3 left.
};

constexpr std::string_view ToString(ImageType type) {
  switch (type) {
    case ImageType::Simple:
      return "Simple";
    case ImageType::Filled:
      return "Filled";
  }
  return "Unknown";
}

constexpr std::string_view ToString(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal:
      return "Horizontal";
    case FillMethod::Vertical:
      return "Vertical";
    case FillMethod::Radial360:
      return "Radial360";
  }
  return "Unknown";
}

/// Fill origins by method (the values of Image::fillOrigin).
namespace FillOrigin {
inline constexpr int32_t Left = 0;
inline constexpr int32_t Right = 1;
inline constexpr int32_t Bottom = 0;
inline constexpr int32_t Top = 1;
inline constexpr int32_t RadialBottom = 0;
inline constexpr int32_t RadialRight = 1;
inline constexpr int32_t RadialTop = 2;
inline constexpr int32_t RadialLeft = 3;
}  // namespace FillOrigin

}  // namespace Engine
