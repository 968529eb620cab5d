/*
 * Builds the popups under the layer's root, which must be set, and hands back pointers to them; of
 * these only the test panel's can be null.
 */
#include "game/ui/StagePopups.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/DeveloperMode.h"
#include "game/ui/OfficePopupBuilders.h"
#include "game/ui/OfficeWidgets.h"
#include "game/ui/PopupBuilders.h"
#include "game/ui/TestPanelHotkey.h"
#include "game/ui/TestPopupBuilder.h"

namespace Tavrin {

StagePopups AddStagePopups(PopupLayer& layer, const StagePopupLayout& stages) {
  Engine::RectTransform& root = *layer.root;
  Engine::Application& app = root.GetGameObject().App();
  // Read once, so the settings popup and the test panel go by the same answer.
  const bool developer = IsDeveloperMode(app);
  // Registered first, so the template exists before the office builders run.
  OfficeWidgets::RegisterLevelSlotTemplate(app.Templates());
  StagePopups made;
  made.upgradePlayer = &BuildPlayerOfficePopup(root);
  made.upgradeStaff = &BuildStaffOfficePopup(root);
  made.setting = &BuildSettingPopup(root, developer);
  made.stage = &BuildStagePopup(root, stages);
  if (developer) {
    made.test = &BuildTestPopup(root);
    root.GetGameObject().AddComponent<TestPanelHotkey>();
  }
  return made;
}

}  // namespace Tavrin
