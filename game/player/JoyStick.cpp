/*
 * Turns pointer events or held keys into a direction and a strength, using the node's active state
 * as the steering flag. Start subscribes to the InputManager, registers with KeyboardSteering and
 * hides the node. A press then fixes the centre, drags are measured from it, and a release resets
 * everything. SteerByKeys writes the same fields each frame, with isKeySteering telling whether
 * keys or a finger own them.
 */
#include "game/player/JoyStick.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/InputManager.h"
#include "game/player/KeyboardSteering.h"
#include "game/player/PopupGate.h"
#include "game/shell/ManagerLookup.h"

namespace Tavrin {

namespace {

bool AnyHeld(const Engine::Input& input, Engine::KeyCode a, Engine::KeyCode b) {
  return input.GetKey(a) || input.GetKey(b);
}

}  // namespace

InputManager* JoyStick::FindInputManager() { return FindManager(inputManager); }

void JoyStick::Start() {
  if (InputManager* manager = FindInputManager()) {
    // The callbacks hold a Ref and check it on each call instead of capturing this directly.
    const Engine::Ref<JoyStick> self(this);
    downRegistration = manager->AddEvent(EventType::PointerDown, [self](const Engine::PointerEventData& pointer) {
      if (JoyStick* joyStick = self.Get()) joyStick->OnJoyStick(pointer);
    });
    upRegistration = manager->AddEvent(EventType::PointerUp, [self](const Engine::PointerEventData& pointer) {
      if (JoyStick* joyStick = self.Get()) joyStick->OffJoyStick(pointer);
    });
    dragRegistration = manager->AddEvent(EventType::Drag, [self](const Engine::PointerEventData& pointer) {
      if (JoyStick* joyStick = self.Get()) joyStick->DragJoyStick(pointer);
    });
    isSetEvent = true;
  } else {
    Engine::Log::Error("JoyStick {0} found no InputManager in the scene; touches will not steer",
                       GetGameObject().Name());
  }
  GetScene().Service<KeyboardSteering>().SetJoyStick(this);
  Show(false);
}

void JoyStick::OnDestroy() {
  // Uses the reference resolved earlier rather than searching the scene again during destruction.
  // Ids still at 0 are ignored by SubEvent.
  if (InputManager* manager = inputManager.Get()) {
    manager->SubEvent(EventType::PointerDown, downRegistration);
    manager->SubEvent(EventType::PointerUp, upRegistration);
    manager->SubEvent(EventType::Drag, dragRegistration);
  }
}

bool JoyStick::IsOn() const { return GetGameObject().ActiveSelf(); }

bool JoyStick::IsTouchAllowed() const { return canUseJoystick && !IsBlockedByPopup(); }

void JoyStick::Show(bool shown) { GetGameObject().SetActive(shown); }

void JoyStick::OnJoyStick(const Engine::PointerEventData& pointer) {
  if (!IsTouchAllowed()) {
    // A refused press also ends key steering in progress, because the reset clears isKeySteering.
    OffJoyStick(pointer);
    return;
  }
  // The finger takes over from the keys; strength stays 0 until the first drag gives a pull.
  isKeySteering = false;
  axis = 0.0f;
  Show(true);
  GetTransform().SetPosition({pointer.position.x, pointer.position.y, 0.0f});
}

void JoyStick::DragJoyStick(const Engine::PointerEventData& pointer) {
  if (!canUseJoystick) {
    OffJoyStick(pointer);
    return;
  }
  // A popup opened during a drag leaves the last direction and strength standing; lifting the
  // finger still resets them.
  if (IsBlockedByPopup()) return;
  Steer({pointer.position.x, pointer.position.y, 0.0f});
}

void JoyStick::OffJoyStick(const Engine::PointerEventData& pointer) {
  (void)pointer;
  Reset();
}

void JoyStick::Reset() {
  isKeySteering = false;
  axis = 0.0f;
  direction = Engine::Vector3::Zero();
  GetTransform().SetPosition(Engine::Vector3::Zero());
  if (Engine::RectTransform* knob = pad.Get()) knob->GetTransform().SetPosition(Engine::Vector3::Zero());
  Show(false);
}

void JoyStick::Steer(Engine::Vector3 point) {
  const Engine::Vector3 centre = GetTransform().Position();
  const Engine::Vector3 offset = point - centre;
  // With padMaxPos 70, a finger 35 pixels to the right gives direction (1, 0, 0), strength 0.5 and
  // the knob under the finger. At 140 pixels the ratio would be 2, so strength is capped at 1 and
  // the knob stops at 70.
  direction = offset.Normalized();
  const float planar = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  // A knob travel of 0 would divide by zero: any pull is then full strength.
  axis = padMaxPos > 0.0f ? planar / padMaxPos : (planar > 0.0f ? 1.0f : 0.0f);
  Engine::Vector3 knobPoint;
  if (planar <= padMaxPos) {
    knobPoint = centre + direction * planar;
  } else {
    axis = 1.0f;
    knobPoint = centre + direction * padMaxPos;
  }
  if (Engine::RectTransform* knob = pad.Get()) knob->GetTransform().SetPosition(knobPoint);
}

void JoyStick::SteerByKeys(const Engine::Input& input) {
  using Engine::KeyCode;
  const bool right = AnyHeld(input, KeyCode::D, KeyCode::RightArrow);
  const bool left = AnyHeld(input, KeyCode::A, KeyCode::LeftArrow);
  const bool up = AnyHeld(input, KeyCode::W, KeyCode::UpArrow);
  const bool down = AnyHeld(input, KeyCode::S, KeyCode::DownArrow);
  const bool anyKey = right || left || up || down;

  if (!isKeySteering) {
    if (!anyKey || IsOn()) return;  // Nothing held, or a finger steers.
    if (!IsTouchAllowed()) {
      Reset();
      return;
    }
    const Engine::Screen& screen = App().GetScreen();
    axis = 0.0f;
    Show(true);
    // The default fractions on a 1080 x 1920 screen put the centre at (540, 384).
    GetTransform().SetPosition({static_cast<float>(screen.Width()) * keyboardPadPosition.x,
                                static_cast<float>(screen.Height()) * keyboardPadPosition.y, 0.0f});
    isKeySteering = true;
  } else if (!IsOn()) {
    isKeySteering = false;  // Hidden by a lifted finger: the keys start afresh next frame.
    return;
  } else if (!anyKey || !canUseJoystick) {
    Reset();
    return;
  } else if (IsBlockedByPopup()) {
    // Holds the last pull, as a drag does. The release check comes first, so letting go of the
    // keys under a popup still resets.
    return;
  }

  // Opposite keys cancel on their axis. W with D gives (1, 1, 0), normalized to about (0.71, 0.71,
  // 0), so a diagonal is no stronger than a straight pull.
  const Engine::Vector3 keys{static_cast<float>(right) - static_cast<float>(left),
                             static_cast<float>(up) - static_cast<float>(down), 0.0f};
  direction = keys.Normalized();
  axis = 1.0f;
  if (Engine::RectTransform* knob = pad.Get()) {
    knob->GetTransform().SetPosition(GetTransform().Position() + direction * padMaxPos);
  }
}

}  // namespace Tavrin
