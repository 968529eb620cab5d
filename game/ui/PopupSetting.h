#pragma once
// The settings popup (key "Setting"): switches for music, sound effects and vibration, and two
// optional buttons that add money. Each opening reads the switches' states from the sound and
// haptic managers and applies them again.
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/CustomToggle.h"
#include "game/ui/PopupBase.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Tavrin {

class PopupSetting : public PopupBase {
 public:
  // Authored.
  Engine::Ref<Engine::Button> closeBtn;
  CustomToggle bgmToggle;
  CustomToggle sfxToggle;
  CustomToggle hapticToggle;
  /// Parts that scale in and out; closing ends when one has scaled out, so keep at least one.
  std::vector<Engine::Ref<Engine::GameObject>> doScaleObjList;
  float openEffectDuration = 0.3f;                  ///< Scale tweens in and out. [s]
  Engine::Ref<Engine::Button> add_hundred_button;   ///< Optional: adds 100 money.
  Engine::Ref<Engine::Button> add_thousand_button;  ///< Optional: adds 1000 money.

  void Open(Param param) override;
  /// Scales the parts out; the popup closes when a part's tween ends (at once without parts).
  void OnCliCkCloseBtn();

  /// Music at full volume (maxVolumeBGM) when on, silent when off; stored by the sound manager.
  static void OnBGMToggle(bool isOn);
  /// Effects at maxVolumeSFX when on, silent when off.
  static void OnSFXToggle(bool isOn);
  static void OnHapticToggle(bool isOn);
};

}  // namespace Tavrin
