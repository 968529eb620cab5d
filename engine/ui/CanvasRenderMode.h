#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

enum class CanvasRenderMode : int32_t {
  ScreenSpaceOverlay = 0,  ///< Drawn on top of the 3D scene, in screen pixels.
  WorldSpace = 1,          ///< A flat panel in the 3D scene, placed by the canvas Transform.
};

constexpr std::string_view ToString(CanvasRenderMode mode) {
  switch (mode) {
    case CanvasRenderMode::ScreenSpaceOverlay:
      return "ScreenSpaceOverlay";
    case CanvasRenderMode::WorldSpace:
      return "WorldSpace";
  }
  return "Unknown";
}

}  // namespace Engine
