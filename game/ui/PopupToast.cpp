/*
 * Runs a toast as a chain: Open starts the pop-in tween, its completion starts the close delay,
 * and the delay closes the popup by key through the controller. Opening without a toast param
 * skips the chain and closes at once.
 */
#include "game/ui/PopupToast.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"

namespace Tavrin {

void PopupToast::Open(Param newParam) {
  PopupBase::Open(std::move(newParam));
  // A delay left from an earlier opening would close this toast too early.
  StopAllRoutines();
  const PopupToastaParam* toast = ToastParam();
  if (!toast) {
    CloseThroughController();
    return;
  }
  if (Engine::Text* text = contentsText.Get()) text->SetText(toast->Contents());
  wait.emplace(toast->ShowTime());

  Engine::Transform* panel = doScaleObject.Get();
  if (!panel) {
    OnPopInComplete();  // Nothing to pop in: the show time starts now.
    return;
  }
  Engine::TweenRunner& tweens = Engine::Tweens(*this);
  // An unfinished tween would go on writing the scale that is reset to zero here.
  tweens.Kill(*panel);
  panel->SetLocalScale(Engine::Vector3::Zero());
  tweens.Scale(*panel, Engine::Vector3::One(), PopInDuration)
      .SetEase(Engine::Ease::OutBack)
      .OnComplete([self = Engine::Ref<PopupToast>(this)] {
        if (PopupToast* toastPopup = self.Get()) toastPopup->OnPopInComplete();
      });
}

void PopupToast::OnPopInComplete() {
  if (delay.IsRunning()) {
    StopAllRoutines();
    delay = {};
  }
  if (GetGameObject().ActiveInHierarchy()) delay = StartRoutine(CloseDelay());
}

Engine::Routine PopupToast::CloseDelay() {
  // The wait begins after the pop-in: a show time of 2 s closes the toast about 2.3 s after
  // opening.
  co_await Engine::WaitForSeconds(wait ? wait->seconds : 0.0f);
  CloseThroughController();
}

void PopupToast::CloseThroughController() {
  if (PopupController* controller = ManagerTable::PopupController()) controller->ClosePopup(Key());
}

void PopupToast::Close() {
  PopupBase::Close();
  wait.reset();
}

}  // namespace Tavrin
