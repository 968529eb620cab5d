#pragma once
// One call that adds every popup of a stage's offices and main panel to its popup layer: the
// player and staff offices, the settings and the stage popups, and in developer mode (--dev)
// the test panel with its F1 key and the settings' money buttons. It also registers the level
// pip template. Call it inside the construction batch that built the layer, so the popup
// controller registers the popups when it wakes:
//   app.BeginConstruction();
//   PopupLayer layer = BuildPopupController(scene);
//   StagePopups popups = AddStagePopups(layer, stageLayout);
//   app.EndConstruction();
#include "game/ui/SettingPopupBuilders.h"

namespace Tavrin {

struct PopupLayer;
class PopupSetting;
class PopupStage;
class PopupTest;
class PopupUpgradePlayer;
class PopupUpgradeStaff;

struct StagePopups {
  PopupUpgradePlayer* upgradePlayer = nullptr;
  PopupUpgradeStaff* upgradeStaff = nullptr;
  PopupSetting* setting = nullptr;
  PopupStage* stage = nullptr;
  PopupTest* test = nullptr;  ///< Only in developer mode.
};

StagePopups AddStagePopups(PopupLayer& layer, const StagePopupLayout& stages);

}  // namespace Tavrin
