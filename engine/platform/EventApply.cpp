/*
 * Routes one platform event by its kind to the input state, the UI, the pause flag or the window.
 * Pointer events go to both input and UI; Quit changes nothing here and only returns false to the
 * caller.
 */
#include "engine/platform/EventApply.h"

#include "engine/platform/Window.h"
#include "engine/ui/UiEventSystem.h"

namespace Engine::Platform {

bool ApplyEvent(Application& app, Window& window, const PlatformEvent& event) {
  Input& input = app.GetInput();
  // The active scene's event system also serves the canvases kept across loads.
  auto ui = [&app]() -> UiEventSystem& { return app.Scenes().ActiveScene().Service<UiEventSystem>(); };
  switch (event.kind) {
    case PlatformEventKind::PointerDown:
      // Input is updated before the UI call, so whatever that call runs finds the new pointer
      // state in place.
      input.SetPointer(event.position, true);
      ui().PointerDown(event.pointerId, event.position);
      break;
    case PlatformEventKind::PointerMove:
      input.SetPointer(event.position, event.held);
      ui().PointerMove(event.pointerId, event.position);
      break;
    case PlatformEventKind::PointerUp:
      input.SetPointer(event.position, false);
      ui().PointerUp(event.pointerId, event.position);
      break;
    case PlatformEventKind::KeyDown:
    case PlatformEventKind::KeyUp:
      input.SetKey(event.key, event.kind == PlatformEventKind::KeyDown);
      break;
    case PlatformEventKind::Pause:
      // Released first, so a key held when the pause begins is not still down on resume.
      input.ReleaseAll();
      app.SetPaused(true);
      break;
    case PlatformEventKind::Resume:
      app.SetPaused(false);
      break;
    case PlatformEventKind::ToggleFullscreen:
      window.ToggleFullscreen();
      break;
    case PlatformEventKind::Quit:
      return false;
  }
  return true;
}

}  // namespace Engine::Platform
