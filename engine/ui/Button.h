#pragma once
// A clickable element: a click that ends over the pressed button runs its onClick listeners.
// It needs a graphic with raycastTarget on its object or below it to be touched.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Button final : public Component, public IPointerClickHandler {
 public:
  UiEvent& OnClick() { return onClick; }
  /// A button that is not interactable still blocks touches but runs nothing.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }

  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  UiEvent onClick;
  bool interactable = true;
};

}  // namespace Engine
