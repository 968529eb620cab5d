#pragma once
// The player office (key "UpgradePlayer"): buys the player's move speed and carrying capacity.
// Opening pops the popup and its parts in; the close button (and a touch on the dimmed
// background) pops them out and closes the popup when the tween ends.
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PlayerOfficeUI.h"
#include "game/ui/PopupBase.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Tavrin {

class PopupUpgradePlayer : public PopupBase {
 public:
  // Authored.
  float openEffectDuration = 0.3f;                              ///< Scale tweens in and out. [s]
  std::vector<Engine::Ref<Engine::GameObject>> doScaleObjList;  ///< Parts that scale with the panel.
  Engine::Ref<Engine::Button> closeBtn;
  PlayerOfficeUI upgradeMoveSpeed;
  PlayerOfficeUI upgradeCapacity;

  /// Pops the panel in, binds the close button and builds the rows (first opening only).
  void Open(Param param) override;
  /// Pops everything out; the popup closes when the panel's tween ends.
  void OnCliCkCloseBtn();
};

}  // namespace Tavrin
