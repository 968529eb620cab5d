/*
 * Keeps one listener list per pointer event kind and plays a list when its event arrives. Removal
 * only marks a listener; the marked entries are erased at once when nothing is playing, otherwise
 * when the outermost PlayEvent ends. That lets a callback add, remove or play again while the
 * entries being walked keep their places.
 */
#include "game/player/InputManager.h"

#include <algorithm>

namespace Tavrin {

InputManager::ListenerList* InputManager::ListOf(EventType eventType) {
  switch (eventType) {
    case EventType::PointerDown:
      return &onPointerDownEvent;
    case EventType::PointerUp:
      return &onPointerUpEvent;
    case EventType::Drag:
      return &onDragEvent;
  }
  return nullptr;
}

const InputManager::ListenerList* InputManager::ListOf(EventType eventType) const {
  return const_cast<InputManager*>(this)->ListOf(eventType);
}

int32_t InputManager::AddEvent(EventType eventType, PointerEvent callback) {
  ListenerList* list = ListOf(eventType);
  if (!list || !callback) return 0;
  const int32_t id = nextId++;
  list->push_back({id, std::move(callback), false});
  return id;
}

void InputManager::SubEvent(EventType eventType, int32_t registration) {
  ListenerList* list = ListOf(eventType);
  if (!list || registration == 0) return;
  for (Listener& listener : *list) {
    if (listener.id == registration && !listener.removed) {
      // A callback may be removing itself: erasing here would destroy the function that is still
      // running and shift the indices PlayEvent walks.
      listener.removed = true;
      break;
    }
  }
  if (playing == 0) Compact(*list);
}

void InputManager::ClearEvent(EventType eventType) {
  ListenerList* list = ListOf(eventType);
  if (!list) return;
  for (Listener& listener : *list) listener.removed = true;
  if (playing == 0) Compact(*list);
}

void InputManager::PlayEvent(EventType eventType, const Engine::PointerEventData& eventData) {
  ListenerList* list = ListOf(eventType);
  if (!list || list->empty()) return;
  ++playing;
  // Only the listeners registered before this event; removed ones are skipped until swept.
  const size_t count = list->size();
  for (size_t i = 0; i < count; ++i) {
    const Listener& listener = (*list)[i];
    if (!listener.removed) listener.callback(eventData);
  }
  --playing;
  // A callback may have removed listeners from another kind's list, so the outermost play sweeps
  // all three. In a play nested once, the inner call brings the depth from 2 to 1 and sweeps
  // nothing.
  if (playing == 0) {
    Compact(onPointerDownEvent);
    Compact(onPointerUpEvent);
    Compact(onDragEvent);
  }
}

int32_t InputManager::ListenerCount(EventType eventType) const {
  const ListenerList* list = ListOf(eventType);
  if (!list) return 0;
  return static_cast<int32_t>(std::count_if(list->begin(), list->end(), [](const Listener& l) { return !l.removed; }));
}

void InputManager::Compact(ListenerList& list) {
  std::erase_if(list, [](const Listener& listener) { return listener.removed; });
}

}  // namespace Tavrin
