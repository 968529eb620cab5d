#pragma once
// The stage scene's touch listeners: one list per pointer event kind (down, up, drag). The input
// panel plays the lists; the joystick listens to all three.
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "game/data/Enumerations.h"

namespace Tavrin {

class InputManager : public Engine::Component {
 public:
  using PointerEvent = std::function<void(const Engine::PointerEventData&)>;

  /// Adds callback to the list of that kind; returns the registration's id (never 0), or 0 and
  /// nothing added for an event type outside the enumeration.
  int32_t AddEvent(EventType eventType, PointerEvent callback);
  /// Removes the registration with that id from that list (nothing when it is not there).
  void SubEvent(EventType eventType, int32_t registration);
  /// Empties that list.
  void ClearEvent(EventType eventType);
  /// Calls every listener of that kind in registration order. Listeners added while playing
  /// first hear the next event; listeners removed while playing are not called.
  void PlayEvent(EventType eventType, const Engine::PointerEventData& eventData);
  /// Listeners registered for that kind.
  int32_t ListenerCount(EventType eventType) const;

 private:
  struct Listener {
    int32_t id = 0;
    PointerEvent callback;
    bool removed = false;
  };
  /// A deque: listeners added while a list plays do not move the one running.
  using ListenerList = std::deque<Listener>;
  /// The list of that kind, or nullptr for a value outside the enumeration.
  ListenerList* ListOf(EventType eventType);
  const ListenerList* ListOf(EventType eventType) const;
  void Compact(ListenerList& list);

  ListenerList onPointerDownEvent;
  ListenerList onPointerUpEvent;
  ListenerList onDragEvent;
  int32_t nextId = 1;
  int32_t playing = 0;  ///< Nesting depth of PlayEvent; removals are swept when it is back to 0.
};

}  // namespace Tavrin
