#pragma once
// Builders of the settings popup ("Setting") and the stage popup ("Stage") of the main panel.
// Build them under PopupLayer::root in the scene's construction batch (or use AddStagePopups).
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Tavrin {

class PopupSetting;
class PopupStage;

/// The settings popup: music, sound and vibration switches; withMoneyButtons adds the "+100" and
/// "+1000" buttons (a developer's shortcut).
PopupSetting& BuildSettingPopup(Engine::RectTransform& layerRoot, bool withMoneyButtons);

struct StageSlotLayout {
  std::string title;          ///< Shown on the slot ("Stage 2"); empty gives "Stage <n>".
  int32_t openPrice = 0;      ///< [>= 0]
  bool isComingSoon = false;  ///< The slot announces a stage that does not exist yet.
  std::string caption;        ///< Under the title ("Candy-machine hall"); empty shows none ("On its way" when coming soon).
};

struct StagePopupLayout {
  std::vector<StageSlotLayout> stages;  ///< In stage order.
  std::string hereToastString = "You are here!";
  std::string updateSoonToastString = "Coming soon!";
};

/// The stage popup: one card per stage with its here, buy (price with a coin), enter and
/// coming-soon buttons.
PopupStage& BuildStagePopup(Engine::RectTransform& layerRoot, const StagePopupLayout& layout);

}  // namespace Tavrin
