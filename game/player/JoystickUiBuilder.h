#pragma once
// Assembles the steering UI: a screen-space canvas, the full-screen input panel (the UI event
// system's full-screen handler) and the floating joystick with its knob.
#include "engine/math/Color.h"

namespace Engine {
class Canvas;
class Scene;
}  // namespace Engine

namespace Tavrin {

class InputPanel;
class JoyStick;

struct JoystickLook {
  float backgroundSize = 220.0f;  ///< Diameter of the pad background. [reference pixels]
  float knobSize = 110.0f;        ///< Diameter of the knob. [reference pixels]
  float padMaxPos = 70.0f;        ///< Knob travel. [pixels]
  Engine::Color backgroundColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.35f);
  Engine::Color knobColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.85f);
  int32_t sortingOrder = 0;  ///< Of the canvas; popups draw above it.
};

struct JoystickUi {
  Engine::Canvas& canvas;
  InputPanel& inputPanel;
  JoyStick& joyStick;
};

/// Builds the steering UI in scene. The scene needs its InputManager for the joystick to listen.
JoystickUi BuildJoystickUi(Engine::Scene& scene, const JoystickLook& look = {});

}  // namespace Tavrin
