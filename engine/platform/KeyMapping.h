#pragma once
#include <cstdint>

#include "engine/core/Input.h"

namespace Engine::Platform {

/// The engine key at a keyboard position (an SDL scancode, so WASD stays under the left hand on
/// any layout); KeyCode::None for keys the engine does not name.
KeyCode KeyFromScancode(int32_t scancode);

}  // namespace Engine::Platform
