/*
 * Turns a pixel design into an orthographic half-height, from Init or on a direct call. InitCamera
 * stores its arguments first, so Refresh can repeat the fit after the screen changes.
 */
#include "game/player/CameraSetting.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"

namespace Tavrin {

void CameraSetting::Init() {
  if (!mainCamera) mainCamera = Engine::Camera::Main();
  if (isAwakeSetting) InitCamera(gameWidth, gameHeight, unitSize);
}

void CameraSetting::InitCamera(float width, float height, int32_t unit) {
  initWidth = width;
  initHeight = height;
  initUnit = unit;
  Engine::Camera* camera = mainCamera.Get();
  if (!camera || height <= 0.0f || unit <= 0) return;
  const Engine::Screen& screen = App().GetScreen();
  const float screenAspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
  const float units = static_cast<float>(unit);
  // At 1080 x 1920 and 100 pixels per unit, a screen at least as wide as 9 : 16 gets 9.6, set by
  // the height; one of aspect 0.45 gets 12, so that the full width still fits.
  const float size = width / height <= screenAspect ? (height / units) * 0.5f : (width / units / screenAspect) * 0.5f;
  camera->SetOrthographicSize(size * zoomOffsetRatio);
}

void CameraSetting::Refresh() { InitCamera(initWidth, initHeight, initUnit); }

}  // namespace Tavrin
