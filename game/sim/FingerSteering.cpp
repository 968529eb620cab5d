/*
 * Turns a wanted walking direction into touch events of one finger on the active scene's UI event
 * system. Steering takes at least two calls: the first presses on a free point and remembers it,
 * later ones move the finger to an offset from that point. The pressed and dragged flags carry the
 * gesture between calls, and Tap ends a running gesture through Lift before it sends its own
 * press.
 */
#include "game/sim/FingerSteering.h"

#include "engine/core/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/JoyStick.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin::Sim {

namespace {

Engine::UiEventSystem& Events(Engine::Application& app) {
  return app.Scenes().ActiveScene().Service<Engine::UiEventSystem>();
}

const JoyStick* StageJoyStick() {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  return flow ? flow->JoyStick() : nullptr;
}

}  // namespace

// Height is dropped and the result has length 1, so only the heading counts: with a camera angle
// of 0, (0, 5, 3) gives (0, 1).
Engine::Vector2 FingerSteering::JoystickDirection(Engine::Vector3 direction) {
  // The player controller turns the joystick's (x, y) by the camera's pitch about up (x, z).
  const Engine::Camera* camera = Engine::Camera::Main();
  const float angle = camera ? camera->GetTransform().EulerAngles().x : 0.0f;
  const Engine::Vector3 flat{direction.x, 0.0f, direction.z};
  const Engine::Vector3 input = Engine::Quaternion::AngleAxis(-angle, Engine::Vector3::Up()) * flat;
  return Engine::Vector2{input.x, input.z}.Normalized();
}

Engine::Vector2 FingerSteering::PressPoint(Engine::Application& app, Engine::UiEventSystem& events) {
  const float width = static_cast<float>(app.GetScreen().Width());
  const float height = static_cast<float>(app.GetScreen().Height());
  // The lower middle of the screen first, where a thumb rests; then the sides.
  const Engine::Vector2 candidates[] = {{0.5f, 0.3f}, {0.5f, 0.45f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.6f}};
  // Shares become pixels, so on a 1080 x 1920 screen the first point is (540, 576). When UI covers
  // all the candidates, that first one is used anyway.
  for (const Engine::Vector2& share : candidates) {
    const Engine::Vector2 point{share.x * width, share.y * height};
    if (!events.Raycast(point)) return point;
  }
  return {candidates[0].x * width, candidates[0].y * height};
}

void FingerSteering::Steer(Engine::Application& app, Engine::Vector3 direction) {
  Engine::UiEventSystem& events = Events(app);
  const JoyStick* joyStick = StageJoyStick();
  // The dragged flag keeps a fresh press from being taken for a refused one, as the joystick is
  // not up yet on the call after it. After the lift, this same call presses again below.
  if (pressed && dragged && !(joyStick && joyStick->IsOn())) Lift(app);  // The press was refused.
  if (!pressed) {
    pressedAt = PressPoint(app, events);
    events.PointerDown(FingerId, pressedAt);
    pressed = true;
    dragged = false;
    return;  // The joystick appears under the finger with this frame; the drag follows.
  }
  // Measured from the press point and not from the last position, so repeated calls do not add up
  // and a new direction swings the finger around that point.
  events.PointerMove(FingerId, pressedAt + JoystickDirection(direction) * DragPixels);
  dragged = true;
}

void FingerSteering::Lift(Engine::Application& app) {
  if (!pressed) return;
  Events(app).PointerUp(FingerId, pressedAt);
  pressed = false;
  dragged = false;
}

void FingerSteering::Tap(Engine::Application& app, Engine::Vector2 screenPixels) {
  // Taps share FingerId with steering, so the drag has to end first; the next Steer then starts
  // with a new press.
  Lift(app);
  Engine::UiEventSystem& events = Events(app);
  events.PointerDown(FingerId, screenPixels);
  events.PointerUp(FingerId, screenPixels);
}

}  // namespace Tavrin::Sim
