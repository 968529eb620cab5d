#pragma once
// The floating joystick on the screen-space canvas (world units there are screen pixels): a
// finger put down anywhere on the play area shows it under the finger, dragging moves its knob
// and gives a direction and a strength, lifting the finger hides it. While no finger steers, WASD
// and the arrow keys steer through the same values (shown at a fixed spot, strength 1).
// Hidden means "not steering": the player stops, coin places and doors read it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Tavrin {

class InputManager;

class JoyStick : public Engine::Component {
 public:
  Engine::Ref<Engine::RectTransform> pad;  ///< The knob.
  float padMaxPos = 70.0f;                 ///< How far the knob may move from the centre. [pixels, > 0]
  /// Where key steering shows the joystick, as fractions of the screen (0, 0 bottom-left).
  Engine::Vector2 keyboardPadPosition{0.5f, 0.2f};
  bool canUseJoystick = true;  ///< When false every touch (and key) is refused.

  void Start() override;
  void OnDestroy() override;

  float Axis() const { return axis; }
  Engine::Vector3 Directon() const { return direction; }
  /// The joystick's node is shown (the player is steering).
  bool IsOn() const;
  bool IsSetEvent() const { return isSetEvent; }
  void SetCanUse(bool can) { canUseJoystick = can; }

  /// Finger down: shows the joystick under the finger, unless touches are refused.
  void OnJoyStick(const Engine::PointerEventData& pointer);
  /// Finger moved: direction and strength towards the finger, knob capped at padMaxPos.
  void DragJoyStick(const Engine::PointerEventData& pointer);
  /// Finger up: resets and hides the joystick.
  void OffJoyStick(const Engine::PointerEventData& pointer);

  /// Steering keys held now (WASD, arrows), applied like a finger: the first held key is a
  /// touch, a change while held is a drag, releasing every key lifts the finger. Ignored while a
  /// finger steers. The scene's KeyboardSteering calls it at the start of every frame.
  void SteerByKeys(const Engine::Input& input);
  /// True while keys (not a finger) hold the joystick shown.
  bool IsKeySteering() const { return isKeySteering; }

 private:
  /// A touch may steer: canUseJoystick, and no popup open other than the tutorial text.
  bool IsTouchAllowed() const;
  void Show(bool shown);
  void Reset();
  /// direction and axis towards point from the centre, knob placed as the rules say.
  void Steer(Engine::Vector3 point);
  InputManager* FindInputManager();

  Engine::Ref<InputManager> inputManager;
  int32_t downRegistration = 0;
  int32_t upRegistration = 0;
  int32_t dragRegistration = 0;
  float axis = 0.0f;          ///< Strength: knob distance / padMaxPos. [0..1]
  Engine::Vector3 direction;  ///< Unit vector from the centre towards the finger; zero when idle.
  bool isSetEvent = false;
  bool isKeySteering = false;
};

}  // namespace Tavrin
