/*
 * Awake switches the canvas to world space, sets its event camera and turns the node to the main
 * camera; Update repeats the turn.
 */
#include "game/player/PlayableCanvasHelper.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

void PlayableCanvasHelper::Awake() {
  mainCam = Engine::Camera::Main();
  if (!canvas) canvas = GetComponentInChildren<Engine::Canvas>(true);
  if (Engine::Canvas* target = canvas.Get()) {
    target->SetRenderMode(Engine::CanvasRenderMode::WorldSpace);
    const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
    target->SetEventCamera(flow ? flow->UICamera() : nullptr);
  }
  FaceCamera();
}

void PlayableCanvasHelper::Update() { FaceCamera(); }

void PlayableCanvasHelper::FaceCamera() {
  // Searched again while none is held, so a camera created later is picked up.
  if (!mainCam) mainCam = Engine::Camera::Main();
  const Engine::Camera* camera = mainCam.Get();
  if (!camera) return;
  Engine::Transform& self = GetTransform();
  const Engine::Vector3 cameraPosition = camera->GetTransform().Position();
  // Nodes this close give no usable direction to look along, so the last rotation stays.
  if ((cameraPosition - self.Position()).SqrMagnitude() < 1e-10f) return;
  self.LookAt(cameraPosition);
}

}  // namespace Tavrin
