#pragma once
// The staff office (key "UpgradeStaff"): hires production staff and buys the move speed and
// carrying capacity of all production staff. The two upgrade rows stay covered until the first
// production staff member is hired; hiring uncovers both at once.
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/HROfficUI.h"
#include "game/ui/PopupBase.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Tavrin {

class PopupUpgradeStaff : public PopupBase {
 public:
  // Authored.
  float openEffectDuration = 0.3f;                              ///< Scale tweens in and out. [s]
  std::vector<Engine::Ref<Engine::GameObject>> doScaleObjList;  ///< Parts that scale with the panel.
  Engine::Ref<Engine::Button> closeBtn;
  HROfficUI upgradeMoveSpeed;
  HROfficUI upgradeCapacity;
  HROfficUI hireEmployee;

  /// Pops the panel in, binds the close button and builds the rows from the staff roster (first
  /// opening only). Until the roster has started the rows stay unbuilt (a later opening builds
  /// them); without a roster they stay unbuilt and an error line says so.
  void Open(Param param) override;
  /// Pops everything out; the popup closes when the panel's tween ends.
  void OnCliCkCloseBtn();

 private:
  void OnHire();
};

}  // namespace Tavrin
