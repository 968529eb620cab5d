#pragma once
// The ground-level camera rig (the camera is its child): chases the player at a capped step, and
// can be sent to show a spot and come back, or to go to a spot and stay.
// - maxDistance is the SQUARED distance between rig and target when the rig is created, and the
//   follow rule compares the squared gap with its square: a rig created on the player never moves
//   on its own, one created 2 units away moves at most 4 units per update. Kept as authored.
// - The height of the rig is forced to 0 whenever it follows.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace Tavrin {

class CameraMover : public Engine::Component {
 public:
  Engine::Ease cameraMoveEase = Engine::Ease::InOutSine;  ///< Ease of the trip to a shown spot.
  Engine::Ease cameraBackEase = Engine::Ease::InOutSine;  ///< Ease of the trip back.
  float delay = 0.3f;                                     ///< Wait before the trip out and before the trip back. [s]
  bool isTargetUseFixedUpdate = true;                     ///< Follow in physics steps instead of frames.
  Engine::Ref<Engine::Transform> target;                  ///< The followed node (the player).

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

  /// Shows a spot: after delay, joystick off and a trip there; on arrival joystick on, after
  /// delay a trip back to the target, then following resumes.
  void MoveToTarget(Engine::Vector3 spot);
  /// Goes to a spot over duration seconds and stays; on arrival joystick on, following resumes
  /// (the follow brings the rig back to the target).
  void MoveToTarget(Engine::Vector3 spot, float duration);

  bool IsCustomMove() const { return isCustomMove; }
  Engine::Vector3 TargetPos() const { return targetPos; }
  float MaxDistance() const { return maxDistance; }

 private:
  void Follow();
  void SetJoyStickCanUse(bool can);

  bool isCustomMove = false;
  Engine::Vector3 targetPos;
  float maxDistance = 0.0f;  ///< Largest step per update; the squared start distance. [m]
};

}  // namespace Tavrin
