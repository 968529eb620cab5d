/*
 * Passes the frame's input to the joystick last registered through SetJoyStick; without a live
 * one, the frame does nothing.
 */
#include "game/player/KeyboardSteering.h"

#include "engine/core/Application.h"
#include "game/player/JoyStick.h"

namespace Tavrin {

void KeyboardSteering::SetJoyStick(JoyStick* steered) { joyStick = steered; }

void KeyboardSteering::OnFrameBegin(float deltaTime) {
  (void)deltaTime;
  if (JoyStick* steered = joyStick.Get()) steered->SteerByKeys(scene.App().GetInput());
}

}  // namespace Tavrin
