/*
 * Builds one canvas with two children: the input panel, stretched over it, and the joystick pad,
 * which carries the knob. The panel is handed to the UiEventSystem as full-screen handler, while
 * both images are left out of raycasts. The knob and its travel are assigned to the JoyStick
 * before EndConstruction, and the caller gets references to the canvas, panel and joystick.
 */
#include "game/player/JoystickUiBuilder.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/player/InputPanel.h"
#include "game/player/JoyStick.h"

namespace Tavrin {

JoystickUi BuildJoystickUi(Engine::Scene& scene, const JoystickLook& look) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::RectTransform& canvasRect = Engine::RectTransform::Create(scene, "JoystickCanvas");
  auto& canvas = canvasRect.GetGameObject().AddComponent<Engine::Canvas>(Engine::CanvasRenderMode::ScreenSpaceOverlay);
  canvas.SetSortingOrder(look.sortingOrder);

  // The panel takes every press nothing on a screen-space canvas takes; it draws nothing.
  Engine::RectTransform& panelRect = Engine::RectTransform::Create(scene, "InputPanel", &canvasRect.GetTransform());
  // Anchors on opposite corners with no extra size make the panel follow the canvas's size.
  panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  panelRect.SetSizeDelta({0.0f, 0.0f});
  auto& panel = panelRect.GetGameObject().AddComponent<InputPanel>();
  scene.Service<Engine::UiEventSystem>().SetFullScreenHandler(&panel);

  // The pad and its knob take no touches, so presses over them still reach the panel.
  Engine::RectTransform& padRect = Engine::RectTransform::Create(scene, "JoyStick", &canvasRect.GetTransform());
  padRect.SetSizeDelta({look.backgroundSize, look.backgroundSize});
  auto& background =
      padRect.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::Circle(), look.backgroundColor);
  background.SetRaycastTarget(false);
  Engine::RectTransform& knobRect = Engine::RectTransform::Create(scene, "Pad", &padRect.GetTransform());
  knobRect.SetSizeDelta({look.knobSize, look.knobSize});
  auto& knob = knobRect.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::Circle(), look.knobColor);
  knob.SetRaycastTarget(false);
  // JoyStick sits on the pad's own node, so switching that node off hides background and knob
  // together.
  auto& joyStick = padRect.GetGameObject().AddComponent<JoyStick>();
  joyStick.pad = knobRect;
  joyStick.padMaxPos = look.padMaxPos;
  app.EndConstruction();
  return {canvas, panel, joyStick};
}

}  // namespace Tavrin
