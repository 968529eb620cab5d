/*
 * Ties the arrow's two animations to a flag that can be polled: placing the arrow clears the flag,
 * and the animation event hooked up in Awake sets it.
 */
#include "game/tutorial/TutorialMapArrow.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

void TutorialMapArrow::Awake() {
  AnimationPlayer* player = animationPlayer.Get();
  Engine::Animator* animator = player ? player->Animator() : nullptr;
  if (!animator) {
    Engine::Log::Error("TutorialMapArrow on {0} has no animator: the tutorial would wait for it forever",
                       GetGameObject().Name());
    return;
  }
  // The listener keeps a Ref and checks it on every event, so an event that comes after the arrow
  // is gone does nothing.
  animator->AddEventListener(std::string(HideEndEvent), [self = Engine::Ref<TutorialMapArrow>(this)] {
    if (TutorialMapArrow* arrow = self.Get()) arrow->SetIsEndAni();
  });
}

void TutorialMapArrow::SetPoint(Engine::Vector3 position) {
  GetTransform().SetPosition(position);
  // Clears the previous hide, so its end can't count for this point.
  isEndAni = false;
  if (AnimationPlayer* player = animationPlayer.Get()) {
    player->ResetAni();
    player->Play(ShowState, false);
  }
}

void TutorialMapArrow::HideAni() {
  if (AnimationPlayer* player = animationPlayer.Get()) player->Play(HideState, false);
}

}  // namespace Tavrin
