/*
 * Acts on the press itself, not on the release, and does nothing when there is no popup
 * controller.
 */
#include "game/player/BackGroundTouch.h"

#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"

namespace Tavrin {

void BackGroundTouch::OnPointerDown(const Engine::PointerEventData& eventData) {
  (void)eventData;
  if (PopupController* popups = ManagerTable::PopupController()) popups->CloseFrontPopup();
}

}  // namespace Tavrin
