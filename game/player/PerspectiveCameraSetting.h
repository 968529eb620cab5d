#pragma once
// Perspective fit: the design's view (targetFOV on a targetWidth x targetHeight screen) stays in
// view on any window shape.
// - Narrower than the design (a tall phone): the vertical field of view widens by the ratio of
//   the aspects, so the design's width stays in view.
// - Wider than the design (landscape, a desktop fullscreen): the vertical field of view stays the
//   design's and the sides show more of the store; narrowing it by the same ratio would zoom far
//   in, the player filling the screen.
// - The window may change shape at any time: the fit follows the screen size.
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

  /// The widest vertical field of view a very narrow window gets. [degrees]
  static constexpr float MaxFieldOfView = 150.0f;

  void Awake() override { Measure(); }
  void Start() override { Fit(); }
  void LateUpdate() override;

  float TargetAspect() const { return targetAspect; }
  float CurAspect() const { return curAspect; }
  /// The vertical field of view for the measured screen. [degrees]
  float FittedFieldOfView() const;

 private:
  void Measure();
  void Fit();

  float height = 0.0f;  ///< Screen height when last measured. [pixels]
  float width = 0.0f;   ///< Screen width when last measured. [pixels]
  float targetAspect = 1.0f;
  float curAspect = 1.0f;
};

}  // namespace Tavrin
