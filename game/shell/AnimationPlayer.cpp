/*
 * Passes animation requests from game code to an Animator, either by state name or by parameter.
 * Each method gets the animator through Live, so a missing one is logged and the request dropped,
 * with the queries answering false.
 */
#include "game/shell/AnimationPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tavrin {

// An animator assigned beforehand is kept; only an empty reference is searched for.
void AnimationPlayer::Awake() {
  if (!animator) animator = GetComponentInChildren<Engine::Animator>(true);
}

// The flag limits the error to one line, since callers such as the player's FixedUpdate ask on
// each physics step.
Engine::Animator* AnimationPlayer::Live() const {
  Engine::Animator* live = animator.Get();
  if (!live && !reportedMissingAnimator) {
    reportedMissingAnimator = true;
    Engine::Log::Error("AnimationPlayer on {0} has no animator", GetGameObject().Name());
  }
  return live;
}

void AnimationPlayer::Play(std::string_view key, bool isPrevAnimationStop) {
  Engine::Animator* live = Live();
  if (!live) return;
  // Rebinding must come before Play, or it would reset the state just started.
  if (isPrevAnimationStop) live->Rebind();
  live->Play(key);
}

void AnimationPlayer::PlayByParam(std::string_view key, AnimationParameter value) {
  Engine::Animator* live = Live();
  if (!live) return;
  // The type held by the value picks the setter, so 1.0f sets a float and 1 an integer; an empty
  // value fires a trigger.
  struct Apply {
    Engine::Animator& target;
    std::string_view name;
    void operator()(std::monostate) const { target.SetTrigger(name); }
    void operator()(bool flag) const { target.SetBool(name, flag); }
    void operator()(float number) const { target.SetFloat(name, number); }
    void operator()(int32_t number) const { target.SetInteger(name, number); }
  };
  std::visit(Apply{*live, key}, value);
}

void AnimationPlayer::ResetAni() {
  if (Engine::Animator* live = Live()) live->Rebind();
}

// Asks about the current state on layer 0 only: once the animator has moved on, the answer is
// false even if the named animation had finished.
bool AnimationPlayer::IsEndAni(std::string_view animation) const {
  const Engine::Animator* live = Live();
  if (!live) return false;
  const Engine::AnimatorStateInfo state = live->CurrentStateInfo(0);
  return state.IsName(animation) && state.normalizedTime >= 1.0f;
}

bool AnimationPlayer::CheckingAni(std::string_view animation) const {
  const Engine::Animator* live = Live();
  return live && live->CurrentStateInfo(0).IsName(animation);
}

}  // namespace Tavrin
