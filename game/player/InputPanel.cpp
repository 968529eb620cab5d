/*
 * Forwards the UI's press, release and drag callbacks to the matching list of the InputManager,
 * which is asked for again on each event; when none is found, the event is dropped.
 */
#include "game/player/InputPanel.h"

#include "game/player/InputManager.h"
#include "game/shell/ManagerLookup.h"

namespace Tavrin {

InputManager* InputPanel::Manager() { return FindManager(inputManager); }

void InputPanel::OnPointerDown(const Engine::PointerEventData& eventData) {
  if (InputManager* manager = Manager()) manager->PlayEvent(EventType::PointerDown, eventData);
}

void InputPanel::OnPointerUp(const Engine::PointerEventData& eventData) {
  if (InputManager* manager = Manager()) manager->PlayEvent(EventType::PointerUp, eventData);
}

void InputPanel::OnDrag(const Engine::PointerEventData& eventData) {
  if (InputManager* manager = Manager()) manager->PlayEvent(EventType::Drag, eventData);
}

}  // namespace Tavrin
