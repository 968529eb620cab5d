#pragma once
// Where a Text sits inside its rect: three rows by three columns.
#include <cstdint>
#include <string_view>

namespace Engine {

enum class TextAlignment : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

constexpr std::string_view ToString(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::UpperLeft:
      return "UpperLeft";
    case TextAlignment::UpperCenter:
      return "UpperCenter";
    case TextAlignment::UpperRight:
      return "UpperRight";
    case TextAlignment::MiddleLeft:
      return "MiddleLeft";
    case TextAlignment::MiddleCenter:
      return "MiddleCenter";
    case TextAlignment::MiddleRight:
      return "MiddleRight";
    case TextAlignment::LowerLeft:
      return "LowerLeft";
    case TextAlignment::LowerCenter:
      return "LowerCenter";
    case TextAlignment::LowerRight:
      return "LowerRight";
  }
  return "Unknown";
}

/// Column of the alignment: 0 left, 1 centre, 2 right.
constexpr int32_t HorizontalIndex(TextAlignment alignment) { return static_cast<int32_t>(alignment) % 3; }
/// Row of the alignment: 0 upper, 1 middle, 2 lower.
constexpr int32_t VerticalIndex(TextAlignment alignment) { return static_cast<int32_t>(alignment) / 3; }

}  // namespace Engine
