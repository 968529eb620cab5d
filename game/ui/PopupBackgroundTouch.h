#pragma once
// The dimmed area behind a popup: a press on it closes the front popup of the scene.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Tavrin {

class PopupBackgroundTouch : public Engine::Component, public Engine::IPointerDownHandler {
 public:
  void OnPointerDown(const Engine::PointerEventData& eventData) override;
};

}  // namespace Tavrin
