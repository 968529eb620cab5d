/*
 * Opens the settings popup by wiring its buttons, setting the three switches from the managers and
 * scaling everything in. The toggle handlers are static and look up their manager at each call, so
 * they hold no popup state and do nothing when the manager is absent.
 */
#include "game/ui/PopupSetting.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/audio/HapticManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupHelpers.h"

namespace Tavrin {

namespace {

void AddMoney(int32_t amount) {
  if (InGameFlowManager* flow = ManagerTable::InGameFlowManager()) flow->AddMoney(amount);
}

}  // namespace

void PopupSetting::Open(Param openParam) {
  PopupBase::Open(std::move(openParam));
  if (Engine::Button* close = closeBtn.Get())
    AddOnClickListenerSafely(
        *close, [this] { OnCliCkCloseBtn(); }, true);

  const Manager::GlobalSoundManager* sound = GlobalManagerTable::GlobalSoundManager();
  const HapticManager* haptic = GlobalManagerTable::HapticManager();
  // A switch whose manager is missing starts as on.
  bgmToggle.Init(sound ? sound->IsOnBGM() : true, &PopupSetting::OnBGMToggle);
  sfxToggle.Init(sound ? sound->IsOnSFX() : true, &PopupSetting::OnSFXToggle);
  hapticToggle.Init(haptic ? haptic->IsOnHaptic() : true, &PopupSetting::OnHapticToggle);

  // The popup's own transform grows along with the listed parts, so a part at 0.5 below a root at
  // 0.5 appears at 0.25.
  ScaleIn(GetTransform(), openEffectDuration);
  ScaleInAll(doScaleObjList, openEffectDuration);

  if (Engine::Button* hundred = add_hundred_button.Get()) AddOnClickListenerSafely(*hundred, [] { AddMoney(100); });
  if (Engine::Button* thousand = add_thousand_button.Get()) AddOnClickListenerSafely(*thousand, [] { AddMoney(1000); });
}

// Only the listed parts shrink here; the popup's own scale is left alone, and the next Open
// restarts both from zero.
void PopupSetting::OnCliCkCloseBtn() { ScaleOutAndClose(*this, doScaleObjList, openEffectDuration); }

void PopupSetting::OnBGMToggle(bool isOn) {
  if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->ChangeBGMVolume(isOn ? sound->maxVolumeBGM : 0.0f);
}

void PopupSetting::OnSFXToggle(bool isOn) {
  if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->ChangeSFXVolume(isOn ? sound->maxVolumeSFX : 0.0f);
}

void PopupSetting::OnHapticToggle(bool isOn) {
  if (HapticManager* haptic = GlobalManagerTable::HapticManager()) haptic->SetActiveHaptic(isOn);
}

}  // namespace Tavrin
