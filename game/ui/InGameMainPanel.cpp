/*
 * Feeds the overlay from the flow manager's state and animates it with tweens. Start launches a
 * routine that waits for the global data, binds the settings button, waits again for the flow and
 * only then decides whether the next-stage button shows. If it must stay hidden, OpenNextStageUI
 * is handed to the flow as a callback and later reveals the button, unregisters itself and shows
 * the red dot.
 */
#include "game/ui/InGameMainPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/tween/TweenRunner.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

std::string InGameMainPanel::CheckingMoneyString(int32_t money) {
  if (money < 1000) return fmt::format("{0}", money);
  // Counts whole groups of three digits: 15300 has a log10 of about 4.18, a third of that is 1.39,
  // cut to 1, so the value is 15.3 and the suffix K. Amounts below 1000, negative ones included,
  // have already returned, so the logarithm gets a positive number.
  const auto exponent = static_cast<int32_t>(std::log10(static_cast<float>(money)) / 3.0f);
  const double value = static_cast<double>(money) / std::pow(10.0, 3.0 * exponent);
  return fmt::format("{0:.1f}{1}", value, suffixes[static_cast<size_t>(std::min(exponent, 3))]);
}

void InGameMainPanel::InitMoneyText(int32_t money) {
  if (moneyCountText) moneyCountText->SetText(CheckingMoneyString(money));
}

void InGameMainPanel::ChangeMoneyText(int32_t money) {
  InitMoneyText(money);
  if (!uiEffectObj) return;
  Engine::Transform& pulse = uiEffectObj->GetTransform();
  Engine::TweenRunner& tweens = Engine::Tweens(*uiEffectObj);
  // A change during a pulse drops the old tween and starts again from normal size, so the scale
  // doesn't drift.
  tweens.Kill(pulse);
  pulse.SetLocalScale(Engine::Vector3::One());
  tweens.Scale(pulse, 1.3f, 0.5f).OnComplete([&tweens, pulsePointer = &pulse] {
    tweens.Scale(*pulsePointer, 1.0f, 0.5f).SetEase(Engine::Ease::OutBack);
  });
}

void InGameMainPanel::Start() { StartRoutine(StartUp()); }

Engine::Routine InGameMainPanel::StartUp() {
  co_await Engine::WaitUntil(Readiness::IsGlobalDataLoaded);
  if (settingButton) {
    settingButton->OnClick().AddListener([] {
      if (PopupController* popups = ManagerTable::PopupController()) popups->OpenPopup(Const::Popup::Setting, nullptr);
    });
  }
  co_await Engine::WaitUntil(Readiness::IsFlowReady);
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const GlobalDataManager* data = GlobalManagerTable::GlobalDataManager();
  if (nextStageButton) {
    if (data->CurStageIndex() == 0 && !flow->IsOpenedUI()) {
      nextStageButton->GetGameObject().SetActive(false);
      flow->SetCoinPlaceOpenCallBack([this] { OpenNextStageUI(); });
    } else {
      nextStageButton->GetGameObject().SetActive(true);
    }
    nextStageButton->OnClick().AddListener([this] {
      if (redDot) redDot->GetGameObject().SetActive(false);
      if (PopupController* popups = ManagerTable::PopupController()) popups->OpenPopup(Const::Popup::Stage, nullptr);
    });
  }
  if (redDot) redDot->GetGameObject().SetActive(false);
}

void InGameMainPanel::OpenNextStageUI() {
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  // Until IsOpenUI holds, the call does nothing and the callback stays registered for another try.
  if (!flow || !flow->IsOpenUI()) return;
  if (nextStageButton) {
    Engine::Transform& button = nextStageButton->GetTransform();
    nextStageButton->GetGameObject().SetActive(true);
    button.SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens(*nextStageButton).Kill(button);
    Engine::Tweens(*nextStageButton).Scale(button, 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
  }
  // Without this, a later call would shrink the button to zero and play the reveal again.
  flow->SetCoinPlaceOpenCallBack(nullptr);
  if (redDot) redDot->GetGameObject().SetActive(true);
  if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->PlaySFX(Const::Sound::Success, 1.0f, 1.0f, false);
}

}  // namespace Tavrin
