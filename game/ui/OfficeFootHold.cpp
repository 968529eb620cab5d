/*
 * Maps the pad's office type to a popup key and opens that popup when the pad is entered.
 */
#include "game/ui/OfficeFootHold.h"

#include "game/data/Const.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"

namespace Tavrin {

void OfficeFootHold::OnEnter() {
  const InGameDataManager* data = ManagerTable::InGameDataManager();
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  // Returns before the base class's OnEnter, so a step that comes too early skips the base pad's
  // reaction as well.
  if (!data || !data->IsInitEnd() || !flow || !flow->IsInitEnd()) return;
  FootHold::OnEnter();
  PopupController* popups = ManagerTable::PopupController();
  if (!popups) return;
  switch (type) {
    case OfficeType::PlayerUpdgrade:
      popups->OpenPopup(Const::Popup::UpgradePlayer);
      break;
    case OfficeType::StaffUpgrade:
      popups->OpenPopup(Const::Popup::UpgradeStaff);
      break;
  }
}

}  // namespace Tavrin
