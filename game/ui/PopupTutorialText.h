#pragma once
// The tutorial's text panel (key "TutoText"). It shows with the animator state "Show" and stays
// until the tutorial calls CloseAction, which plays "Hide"; the event at the end of "Hide" calls
// CloseThisPopup, which closes the panel through the controller.
#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/PopupBase.h"

namespace Engine {
class Text;
}

namespace Tavrin {

class AnimationPlayer;

class PopupTutorialText : public PopupBase {
 public:
  static constexpr std::string_view ShowState = "Show";
  static constexpr std::string_view HideState = "Hide";
  /// The animation event that ends "Hide".
  static constexpr std::string_view CloseEvent = "CloseThisPopup";

  Engine::Ref<Engine::Text> contents;            ///< The tutorial text label.
  Engine::Ref<AnimationPlayer> animationPlayer;  ///< Its animator has the states "Show" and "Hide".

  /// param when it is a PopupTutoParam, else nullptr.
  const PopupTutoParam* ToastParam() const { return dynamic_cast<const PopupTutoParam*>(param.get()); }

  void Open(Param param) override;
  void Close() override;
  /// Starts hiding the panel ("Hide"); the panel closes when the animation ends.
  void CloseAction();
  /// Closes the panel through the controller; called by the event at the end of "Hide".
  void CloseThisPopup();

  /// Hooks CloseThisPopup to the animator's end-of-"Hide" event.
  void Awake() override;

 private:
  Engine::RoutineHandle delay;                 ///< A running delay routine, if any.
  std::optional<Engine::WaitForSeconds> wait;  ///< showTime of the current opening.
};

}  // namespace Tavrin
