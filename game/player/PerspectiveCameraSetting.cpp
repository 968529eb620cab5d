/*
 * Compares the screen's aspect with the design's and sets the camera's field of view; LateUpdate
 * repeats this only when the measured size has changed.
 */
#include "game/player/PerspectiveCameraSetting.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"

namespace Tavrin {

void PerspectiveCameraSetting::Measure() {
  const Engine::Screen& screen = App().GetScreen();
  height = static_cast<float>(screen.Height());
  width = static_cast<float>(screen.Width());
  targetAspect = targetHeight > 0.0f ? targetWidth / targetHeight : 1.0f;
  // A zero-sized screen counts as the design's aspect, which avoids dividing by zero.
  curAspect = height > 0.0f && width > 0.0f ? width / height : targetAspect;
}

float PerspectiveCameraSetting::FittedFieldOfView() const {
  if (curAspect >= targetAspect) return targetFOV;
  // On 1080 x 2400 the aspect is 0.45 against 0.5625, so 60 degrees become 75.
  return std::min(targetFOV * targetAspect / curAspect, MaxFieldOfView);
}

void PerspectiveCameraSetting::Fit() {
  if (Engine::Camera* camera = targetCam.Get()) camera->SetFieldOfView(FittedFieldOfView());
}

void PerspectiveCameraSetting::LateUpdate() {
  const Engine::Screen& screen = App().GetScreen();
  if (static_cast<float>(screen.Width()) == width && static_cast<float>(screen.Height()) == height) return;
  Measure();
  Fit();
}

}  // namespace Tavrin
