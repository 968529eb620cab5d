/*
 * Flips one boolean per click and updates both objects before telling the caller, so the action
 * runs with the new look already set.
 */
#include "game/ui/CustomToggle.h"

#include "engine/ui/Button.h"
#include "game/ui/PopupHelpers.h"

namespace Tavrin {

void CustomToggle::Init(bool startOn, std::function<void(bool)> action) {
  isOn = startOn;
  OnOff(isOn);
  if (Engine::Button* button = onoffButton.Get()) {
    BindClickWithSound(*button, [this, action] {
      isOn = !isOn;
      OnOff(isOn);
      if (action) action(isOn);
    });
  }
  // Lets the caller apply the starting state even if no button is set.
  if (action) action(isOn);
}

void CustomToggle::OnOff(bool isOnNow) {
  SetShown(on, isOnNow);
  SetShown(off, !isOnNow);
}

}  // namespace Tavrin
