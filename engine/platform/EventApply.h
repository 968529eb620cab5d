#pragma once
#include "engine/core/Application.h"
#include "engine/platform/PlatformEvent.h"

namespace Engine::Platform {

class Window;

/// Applies one translated event: input state, the active scene's pointer events, pause and
/// resume (keys released first), fullscreen. False when the event asks the run to end.
bool ApplyEvent(Application& app, Window& window, const PlatformEvent& event);

}  // namespace Engine::Platform
