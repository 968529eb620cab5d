#pragma once
// The full-screen touch surface behind the screen-space UI: hands every press, drag and release
// to the scene's InputManager.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Tavrin {

class InputManager;

class InputPanel : public Engine::Component,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IDragHandler {
 public:
  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override;
  void OnDrag(const Engine::PointerEventData& eventData) override;

 private:
  InputManager* Manager();
  Engine::Ref<InputManager> inputManager;
};

}  // namespace Tavrin
