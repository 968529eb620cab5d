#pragma once
// Keeps a world-space canvas (labels over the player and the floor) turned to the main camera,
// with the flow manager's UI camera taking its touches. The node's forward axis points at the
// camera; a canvas is read from behind its forward axis, so the canvas itself is a child of the
// node turned half a turn about up (see BuildPlayer) or its text reads mirrored.
#include "engine/core/Component.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Tavrin {

class PlayableCanvasHelper : public Engine::Component {
 public:
  Engine::Ref<Engine::Canvas> canvas;  ///< The canvas turned (found on this node or below when not set).

  void Awake() override;
  void Update() override;

 private:
  void FaceCamera();
  Engine::Ref<Engine::Camera> mainCam;
};

}  // namespace Tavrin
