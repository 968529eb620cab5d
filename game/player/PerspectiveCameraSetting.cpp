#include "game/player/PerspectiveCameraSetting.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"

namespace Tavrin {

void PerspectiveCameraSetting::Awake() {
  const Engine::Screen& screen = App().GetScreen();
  height = static_cast<float>(screen.Height());
  width = static_cast<float>(screen.Width());
  targetAspect = targetHeight > 0.0f ? targetWidth / targetHeight : 1.0f;
  curAspect = height > 0.0f ? width / height : 1.0f;
}

void PerspectiveCameraSetting::Start() {
  if (Engine::Camera* camera = targetCam.Get()) camera->SetFieldOfView(targetFOV * targetAspect / curAspect);
}

}  // namespace Tavrin
