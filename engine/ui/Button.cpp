/*
 * Passes a click on to onClick, unless disabled or not interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData& eventData) {
  (void)eventData;
  if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace Engine
