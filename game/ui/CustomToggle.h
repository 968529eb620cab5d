#pragma once
// A two-state switch of the settings popup: a button that flips between an "on" and an "off"
// look and reports the new state.
#include <functional>

#include "engine/core/Object.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Tavrin {

class CustomToggle {
 public:
  CustomToggle() = default;
  CustomToggle(const CustomToggle&) = delete;  // The switch's listeners point at this toggle.
  CustomToggle& operator=(const CustomToggle&) = delete;

  // Authored.
  Engine::Ref<Engine::Button> onoffButton;  ///< The switch.
  Engine::Ref<Engine::GameObject> on;       ///< Shown in the on state.
  Engine::Ref<Engine::GameObject> off;      ///< Shown in the off state.
  bool isOn = true;

  /// Takes isOn and its look, binds the switch (click sound, flip, action(new state)), then runs
  /// action once with the initial state.
  void Init(bool startOn, std::function<void(bool)> action);
  /// "on" shown exactly when isOn, "off" exactly when not.
  void OnOff(bool isOnNow);
  bool IsOn() const { return isOn; }
};

}  // namespace Tavrin
