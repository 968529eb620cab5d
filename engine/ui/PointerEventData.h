#pragma once
// What a pointer handler is told. Positions are screen pixels with the origin at the bottom-left
// corner of the window (x right, y up), like Input::PointerPosition.
#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {

struct PointerEventData {
  int32_t pointerId = 0;  ///< The platform's id of the mouse or finger.
  Vector2 position;       ///< Where the pointer is now, pixels.
  Vector2 delta;          ///< Movement since this pointer's previous event, pixels.
  Vector2 pressPosition;  ///< Where the current press went down, pixels.
};

}  // namespace Engine
