#pragma once
// The simulated player's finger on the stage's touch surface: it steers the floating joystick as
// a player's thumb does (press on the play area, drag towards where to walk, lift to stop) and
// taps buttons. Everything goes through the stage scene's UI event system, so the game sees
// the same pointer events as from a touch screen.
// - The joystick turns its direction by the camera's pitch about the up axis; steering turns a
//   wanted walking direction back by that angle, so the player walks where it is asked to.
// - A press the joystick refused (a camera trip, a popup) leaves it hidden: the next Steer lifts
//   the finger and presses again.
#include "engine/math/Vector.h"

namespace Engine {
class Application;
class UiEventSystem;
}  // namespace Engine

namespace Tavrin {
class JoyStick;
}

namespace Tavrin::Sim {

class FingerSteering {
 public:
  static constexpr int32_t FingerId = 0;
  /// How far the finger drags from where it pressed: beyond the knob's travel, full strength. [pixels]
  static constexpr float DragPixels = 100.0f;

  /// Walks the player along direction (x and z are used; any length above zero).
  void Steer(Engine::Application& app, Engine::Vector3 direction);
  /// Lifts the finger: the player stops.
  void Lift(Engine::Application& app);
  /// Presses and releases at a point of the screen (pixels, origin bottom-left); the finger is
  /// lifted first. The tap is delivered with the next frame.
  void Tap(Engine::Application& app, Engine::Vector2 screenPixels);
  bool IsPressed() const { return pressed; }

 private:
  /// The joystick direction (screen x, y) that walks the player along direction.
  static Engine::Vector2 JoystickDirection(Engine::Vector3 direction);
  /// A point of the play area that no UI element covers.
  static Engine::Vector2 PressPoint(Engine::Application& app, Engine::UiEventSystem& events);

  bool pressed = false;
  bool dragged = false;
  Engine::Vector2 pressedAt;
};

}  // namespace Tavrin::Sim
