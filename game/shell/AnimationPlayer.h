#pragma once
// The animation wrapper every animated object uses: plays states and sets parameters of the
// object's animator by name. Without an animator every call does nothing (reported once).
#include <cstdint>
#include <string_view>
#include <variant>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace Tavrin {

/// A parameter value: a flag sets a bool, a float a float, an integer an integer parameter; no
/// value fires the trigger of that name.
using AnimationParameter = std::variant<std::monostate, bool, float, int32_t>;

class AnimationPlayer : public Engine::Component {
 public:
  /// The object's animator. Editor-set; when left empty, the first one on this object or below.
  Engine::Ref<Engine::Animator> animator;

  Engine::Animator* Animator() const { return animator.Get(); }

  /// Starts the state key; with isPrevAnimationStop the animator is first reset (rebind).
  void Play(std::string_view key, bool isPrevAnimationStop);
  /// Sets parameter key by the type of value; no value fires trigger key.
  void PlayByParam(std::string_view key, AnimationParameter value = std::monostate{});
  /// Back to the initial state with default parameters.
  void ResetAni();
  /// The current state is animation and has played through at least once.
  bool IsEndAni(std::string_view animation) const;
  /// The current state is animation.
  bool CheckingAni(std::string_view animation) const;

  void Awake() override;

 private:
  Engine::Animator* Live() const;

  mutable bool reportedMissingAnimator = false;
};

}  // namespace Tavrin
