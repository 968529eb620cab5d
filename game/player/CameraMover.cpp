/*
 * Moves the rig in two modes that share isCustomMove. While the flag is clear, Follow steps
 * towards the target from either the physics step or the frame update, never both; while it is
 * set, a tween owns the position. Both MoveToTarget forms lower the flag in their last callback,
 * which hands the rig back to Follow.
 */
#include "game/player/CameraMover.h"

#include <cmath>

#include "engine/tween/TweenRunner.h"
#include "game/data/PlayData.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/JoyStick.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

void CameraMover::Awake() {
  const Engine::Transform* followed = target.Get();
  // The target has to be set by now: without one the step is 0, and Follow could not bring the rig
  // to a target set later.
  maxDistance = followed ? std::fabs((GetTransform().Position() - followed->Position()).SqrMagnitude()) : 0.0f;
}

void CameraMover::FixedUpdate() {
  if (isTargetUseFixedUpdate) Follow();
}

void CameraMover::Update() {
  if (!isTargetUseFixedUpdate) Follow();
}

void CameraMover::Follow() {
  const Engine::Transform* followed = target.Get();
  if (isCustomMove || !followed) return;
  const Engine::Vector3 rig = GetTransform().Position();
  const Engine::Vector3 gap = followed->Position() - rig;
  const float squared = gap.SqrMagnitude();
  Engine::Vector3 next = followed->Position();
  // With a maxDistance of 4, a gap of 3 lands on the target and a gap of 10 moves the rig 4 along
  // it. A zero gap takes the direct branch, so the division never sees a zero length.
  if (!(squared == 0.0f || (maxDistance >= 0.0f && squared <= maxDistance * maxDistance))) {
    next = rig + gap / std::sqrt(squared) * maxDistance;
  }
  GetTransform().SetPosition({next.x, 0.0f, next.z});
}

void CameraMover::SetJoyStickCanUse(bool can) {
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (JoyStick* joyStick = flow ? flow->JoyStick() : nullptr) joyStick->SetCanUse(can);
}

void CameraMover::MoveToTarget(Engine::Vector3 spot) {
  targetPos = {spot.x, GetTransform().Position().y, spot.z};
  const Engine::Ref<CameraMover> self(this);
  Engine::Tweens(*this).DelayedCall(delay, [self] {
    CameraMover* mover = self.Get();
    if (!mover) return;
    mover->SetJoyStickCanUse(false);
    // Raised only after the wait, so the rig goes on following until the trip out starts.
    mover->isCustomMove = true;
    Engine::Tweens(*mover)
        .Move(mover->GetTransform(), mover->targetPos, Data::PlayData::CameraData::CameraDuration())
        .SetEase(mover->cameraMoveEase)
        .OnComplete([self] {
          CameraMover* arrived = self.Get();
          if (!arrived) return;
          arrived->SetJoyStickCanUse(true);
          Engine::Tweens(*arrived).DelayedCall(arrived->delay, [self] {
            CameraMover* back = self.Get();
            if (!back) return;
            const Engine::Transform* followed = back->target.Get();
            // Read once, when the trip back starts; the joystick is on again by then, so the
            // target may move on and Follow closes the gap that is left.
            const Engine::Vector3 home = followed ? followed->Position() : back->GetTransform().Position();
            Engine::Tweens(*back)
                .Move(back->GetTransform(), home, Data::PlayData::CameraData::CameraDuration())
                .SetEase(back->cameraBackEase)
                .OnComplete([self] {
                  if (CameraMover* done = self.Get()) done->isCustomMove = false;
                });
          });
        });
  });
}

void CameraMover::MoveToTarget(Engine::Vector3 spot, float duration) {
  targetPos = {spot.x, GetTransform().Position().y, spot.z};
  isCustomMove = true;
  const Engine::Ref<CameraMover> self(this);
  Engine::Tweens(*this).Move(GetTransform(), targetPos, duration).OnComplete([self] {
    CameraMover* mover = self.Get();
    if (!mover) return;
    mover->SetJoyStickCanUse(true);
    mover->isCustomMove = false;
  });
}

}  // namespace Tavrin
