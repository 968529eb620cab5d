#pragma once
// Perspective fit: widens the vertical field of view on screens narrower than the design, so the
// design's width stays in view.
#include "engine/core/Component.h"

namespace Engine {
class Camera;
}

namespace Tavrin {

class PerspectiveCameraSetting : public Engine::Component {
 public:
  Engine::Ref<Engine::Camera> targetCam;
  float targetHeight = 1920.0f;  ///< Design height. [pixels]
  float targetWidth = 1080.0f;   ///< Design width. [pixels]
  float targetFOV = 60.0f;       ///< Vertical field of view on the design's aspect. [degrees]

  void Awake() override;
  void Start() override;

  float TargetAspect() const { return targetAspect; }
  float CurAspect() const { return curAspect; }

 private:
  float height = 0.0f;  ///< Screen height when created. [pixels]
  float width = 0.0f;   ///< Screen width when created. [pixels]
  float targetAspect = 1.0f;
  float curAspect = 1.0f;
};

}  // namespace Tavrin
