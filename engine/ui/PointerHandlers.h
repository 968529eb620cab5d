#pragma once
// Interfaces a Component implements to take pointer events from the UiEventSystem. An event goes
// to the nearest object, from the touched graphic up through its ancestors, that has a component
// with the matching interface; every such component on that object gets it.
#include "engine/ui/PointerEventData.h"

namespace Engine {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

/// Sent to the pressed element when its press ends, wherever the pointer is then.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

/// Sent after the up when the pointer is released over the element that took the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

/// Sent to the pressed element each time the pointer moves while the press lasts.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

/// Sent to the pressed element when the pointer moves off it.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
