/*
 * Looks the popup controller up afresh on every call and stores nothing, so the answer follows
 * popups opening and closing.
 */
#include "game/player/PopupGate.h"

#include "game/data/Const.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"

namespace Tavrin {

bool IsBlockedByPopup() {
  const PopupController* popups = ManagerTable::PopupController();
  if (!popups) return false;
  return popups->IsOpenAnyPopup() && !popups->IsOpenedPopup(Const::Popup::TutoText);
}

}  // namespace Tavrin
