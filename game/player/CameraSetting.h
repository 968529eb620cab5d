#pragma once
// Orthographic fit: sizes the camera so that a design of gameWidth x gameHeight pixels at
// unitSize pixels per world unit fits the screen.
#include <cstdint>

#include "engine/core/Component.h"

namespace Engine {
class Camera;
}

namespace Tavrin {

class CameraSetting : public Engine::Component {
 public:
  bool isAwakeSetting = true;
  float gameWidth = 1080.0f;               ///< Design width. [pixels]
  float gameHeight = 1920.0f;              ///< Design height. [pixels]
  int32_t unitSize = 100;                  ///< Design pixels per world unit. [> 0]
  Engine::Ref<Engine::Camera> mainCamera;  ///< The main camera when not set.
  float zoomOffsetRatio = 1.0f;

  void Awake() override { Init(); }

  void Init();
  /// Stores the design and sets the orthographic size for the current screen.
  void InitCamera(float width, float height, int32_t unit);
  /// InitCamera again with the stored design.
  void Refresh();

 private:
  float initWidth = 0.0f;
  float initHeight = 0.0f;
  int32_t initUnit = 0;
};

}  // namespace Tavrin
