/*
 * Drives a text panel whose hiding is timed by its animator. Awake hooks the closing event, which
 * has to happen before the hide state first plays; Open then resets the animation, fills in the
 * text and plays the show state. CloseAction merely starts the hide state, and the controller is
 * asked to close the popup once the event arrives.
 */
#include "game/ui/PopupTutorialText.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"

namespace Tavrin {

void PopupTutorialText::Awake() {
  AnimationPlayer* player = animationPlayer.Get();
  Engine::Animator* animator = player ? player->Animator() : nullptr;
  if (!animator) {
    Engine::Log::Error("PopupTutorialText on {0} has no animator: it can show but never hide", GetGameObject().Name());
    return;
  }
  // The listener holds a Ref and checks it, so an event that arrives after the popup is gone does
  // nothing.
  animator->AddEventListener(std::string(CloseEvent), [self = Engine::Ref<PopupTutorialText>(this)] {
    if (PopupTutorialText* popup = self.Get()) popup->CloseThisPopup();
  });
}

void PopupTutorialText::Open(Param newParam) {
  PopupBase::Open(std::move(newParam));
  AnimationPlayer* player = animationPlayer.Get();
  if (player) player->ResetAni();
  StopAllRoutines();
  const PopupTutoParam* tutorial = ToastParam();
  if (!tutorial) {
    // A param of another type closes the panel directly, with no hide animation.
    CloseThisPopup();
    return;
  }
  if (Engine::Text* text = contents.Get()) text->SetText(tutorial->Contents());
  wait.emplace(tutorial->ShowTime());
  if (delay.IsRunning()) {
    StopAllRoutines();
    delay = {};
  }
  if (player) player->Play(ShowState, false);
}

void PopupTutorialText::CloseAction() {
  if (AnimationPlayer* player = animationPlayer.Get()) player->Play(HideState, false);
}

void PopupTutorialText::CloseThisPopup() {
  if (PopupController* controller = ManagerTable::PopupController()) controller->ClosePopup(Key());
}

void PopupTutorialText::Close() {
  PopupBase::Close();
  wait.reset();
}

}  // namespace Tavrin
