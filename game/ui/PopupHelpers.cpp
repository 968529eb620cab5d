/*
 * Rebinds popup buttons and runs the scale tweens that popups open and close with. Closing takes
 * two steps: ScaleOutAndClose shrinks the parts, and the end of a tween calls ClosePopupByKey,
 * which has the scene's PopupController deactivate the popup. The listed objects and the popup to
 * close are held through Refs and looked up at the time of use, so one destroyed meanwhile is
 * skipped.
 */
#include "game/ui/PopupHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"

namespace Tavrin {

void BindClickWithSound(Engine::Button& button, std::function<void()> action) {
  Engine::UiEvent& onClick = button.OnClick();
  // Clearing first keeps repeated openings from stacking listeners, which would run the action
  // once per past binding.
  onClick.RemoveAllListeners();
  onClick.AddListener([] {
    if (auto* sound = GlobalManagerTable::GlobalSoundManager())
      sound->PlaySFX(Const::Sound::Button3, 1.0f, 1.0f, false);
  });
  onClick.AddListener(std::move(action));
}

void ShowToast(const std::shared_ptr<const PopupToastaParam>& toast) {
  if (!toast) return;
  if (PopupController* popups = ManagerTable::PopupController()) popups->OpenPopup(Const::Popup::Toast, toast);
}

Engine::TweenBuilder ScaleIn(Engine::Transform& target, float seconds) {
  Engine::TweenRunner& tweens = Engine::Tweens(target);
  // A tween still running on the target would go on writing its scale against the new one.
  tweens.Kill(target);
  target.SetLocalScale(Engine::Vector3::Zero());
  return tweens.Scale(target, Engine::Vector3::One(), seconds).SetEase(Engine::Ease::OutBack);
}

Engine::TweenBuilder ScaleOut(Engine::Transform& target, float seconds) {
  Engine::TweenRunner& tweens = Engine::Tweens(target);
  tweens.Kill(target);
  // Cuts short an unfinished ScaleIn: a part caught at 0.4 jumps to full size, then shrinks.
  target.SetLocalScale(Engine::Vector3::One());
  return tweens.Scale(target, Engine::Vector3::Zero(), seconds).SetEase(Engine::Ease::OutBack);
}

void ScaleInAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, float seconds) {
  for (const Engine::Ref<Engine::GameObject>& object : objects) {
    if (Engine::GameObject* alive = object.Get()) ScaleIn(alive->GetTransform(), seconds);
  }
}

void ScaleOutAndClose(PopupBase& popup, const std::vector<Engine::Ref<Engine::GameObject>>& objects, float seconds) {
  bool scaling = false;
  for (const Engine::Ref<Engine::GameObject>& object : objects) {
    Engine::GameObject* part = object.Get();
    if (!part) continue;
    // Each live part gets this callback: the first tween to finish closes the popup, and
    // ClosePopup ignores the later calls while the key is not open.
    ScaleOut(part->GetTransform(), seconds).OnComplete([self = Engine::Ref<PopupBase>(popup)] {
      ClosePopupByKey(self);
    });
    scaling = true;
  }
  if (!scaling) ClosePopupByKey(Engine::Ref<PopupBase>(popup));
}

void ClosePopupByKey(const Engine::Ref<PopupBase>& popup) {
  PopupBase* alive = popup.Get();
  if (!alive) return;
  if (PopupController* popups = ManagerTable::PopupController()) popups->ClosePopup(alive->Key());
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* alive = object.Get()) alive->SetActive(shown);
}

bool IsShown(const Engine::Ref<Engine::GameObject>& object) {
  const Engine::GameObject* alive = object.Get();
  return alive && alive->ActiveSelf();
}

}  // namespace Tavrin
