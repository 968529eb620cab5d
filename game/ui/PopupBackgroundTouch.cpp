/*
 * Passes a press on to the popup controller, and ignores it while the manager table has none.
 */
#include "game/ui/PopupBackgroundTouch.h"

#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"

namespace Tavrin {

void PopupBackgroundTouch::OnPointerDown(const Engine::PointerEventData& eventData) {
  (void)eventData;
  if (PopupController* controller = ManagerTable::PopupController()) controller->CloseFrontPopup();
}

}  // namespace Tavrin
