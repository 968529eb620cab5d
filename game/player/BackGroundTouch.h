#pragma once
// A background surface behind popups: touching it closes the front popup.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Tavrin {

class BackGroundTouch : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
 public:
  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override { (void)eventData; }
};

}  // namespace Tavrin
