#pragma once
// Assembles the camera rig: a ground-level CameraMover with the stage camera (tagged
// "MainCamera") as its child, looking down with equal pitch and yaw, and the perspective fit.
#include "engine/math/Vector.h"

namespace Engine {
class Camera;
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class CameraMover;

struct CameraRigLook {
  float angle = 45.0f;        ///< Pitch and yaw of the camera. [degrees]
  float distance = 13.0f;     ///< From the rig's point to the camera, along the view. [m]
  float fieldOfView = 40.0f;  ///< On the design's aspect (9 : 16). [degrees]
  /// Where the rig starts from the target. The rig's largest step is the squared start distance,
  /// so a rig started on the target would never follow: 2 m gives steps of up to 4 m.
  Engine::Vector3 startOffset{0.0f, 0.0f, -2.0f};
};

struct CameraRig {
  CameraMover& mover;
  Engine::Camera& camera;
};

/// Builds the rig near target's floor position (or the origin), following target.
CameraRig BuildCameraRig(Engine::Scene& scene, Engine::Transform* target, const CameraRigLook& look = {});

}  // namespace Tavrin
