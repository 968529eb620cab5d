#pragma once
// The arrow hovering over the current tutorial point. SetPoint moves it there and plays "Show";
// HideAni plays "Hide", whose closing animation event calls SetIsEndAni, so the tutorial knows
// the arrow is gone.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Tavrin {

class AnimationPlayer;

class TutorialMapArrow : public Engine::Component {
 public:
  static constexpr std::string_view ShowState = "Show";
  static constexpr std::string_view HideState = "Hide";
  /// The animation event that ends "Hide".
  static constexpr std::string_view HideEndEvent = "SetIsEndAni";

  Engine::Ref<AnimationPlayer> animationPlayer;  ///< Its animator has the states "Show" and "Hide".

  bool IsEndAni() const { return isEndAni; }

  /// Moves the arrow to position, clears the hide flag, resets the animator and plays "Show".
  void SetPoint(Engine::Vector3 position);
  void HideAni();
  /// Marks the hide animation as ended; called by the event at the end of "Hide".
  void SetIsEndAni() { isEndAni = true; }

  /// Hooks SetIsEndAni to the animator's end-of-"Hide" event.
  void Awake() override;

 private:
  bool isEndAni = false;
};

}  // namespace Tavrin
