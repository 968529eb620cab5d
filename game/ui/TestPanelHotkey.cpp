/*
 * Toggles the test panel on the frame F1 goes down, asking the popup controller whether it is open
 * rather than keeping a flag, so closing it by other means cannot upset the toggle.
 */
#include "game/ui/TestPanelHotkey.h"

#include "engine/core/Application.h"
#include "game/data/Const.h"
#include "game/shell/DeveloperMode.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"

namespace Tavrin {

void TestPanelHotkey::Update() {
  if (!App().GetInput().GetKeyDown(Engine::KeyCode::F1) || !IsDeveloperMode(App())) return;
  PopupController* popups = ManagerTable::PopupController();
  if (!popups) return;
  if (popups->IsOpenedPopup(Const::Popup::Test)) {
    popups->ClosePopup(Const::Popup::Test);
  } else {
    popups->OpenPopup(Const::Popup::Test);
  }
}

}  // namespace Tavrin
