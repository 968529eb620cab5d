/*
 * Keeps one slot of the stage popup in step with the stage progress. Init picks the controls to
 * show and binds their clicks, so it has to run before a click does anything. BuyStage takes the
 * money, animates the swap of buttons and records the stage as opened, which the next Init reads
 * back; EnterStage loads the scene of the slot's index.
 */
#include "game/ui/StageSlot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupHelpers.h"

namespace Tavrin {

namespace {

template <typename T>
void ShowControl(const Engine::Ref<T>& control, bool shown) {
  if (T* alive = control.Get()) alive->GetGameObject().SetActive(shown);
}

// Kills the tween before setting the scale, since a running one would overwrite it. This clears a
// swap cut short and the zero scale a purchase leaves on the buy button.
void ResetScale(const Engine::Ref<Engine::Button>& button) {
  Engine::Button* alive = button.Get();
  if (!alive) return;
  Engine::Tweens(*alive).Kill(alive->GetTransform());
  alive->GetTransform().SetLocalScale(Engine::Vector3::One());
}

}  // namespace

void StageSlot::Init(int32_t stageIndex, std::string_view hereToastString, std::string_view updateSoonToastString) {
  index = stageIndex;
  // Each toast is made once, so the strings of later calls have no effect.
  if (!hereToast) hereToast = std::make_shared<const PopupToastaParam>(hereToastString, ToastSeconds);
  if (!updateSoonToast) updateSoonToast = std::make_shared<const PopupToastaParam>(updateSoonToastString, ToastSeconds);
  if (!noMoneyToast) noMoneyToast = std::make_shared<const PopupToastaParam>("Not enough Money!", ToastSeconds);

  ShowControl(hereButton, false);
  ShowControl(openButton, false);
  ShowControl(openPriceText, false);
  ShowControl(buttonEnter, false);
  ShowControl(updateSoonButton, false);
  ResetScale(openButton);
  ResetScale(buttonEnter);

  GlobalDataManager* global = GlobalManagerTable::GlobalDataManager();
  // Without the global data both indices are 0: slot 0 shows here and higher ones show buy.
  const int32_t current = global ? global->CurStageIndex() : 0;
  const int32_t opened = global ? global->StageData().OpenedStageIndex() : 0;
  // The stage being played can also count as opened, so it is tested first. With current 1 and
  // opened 2, slots 0 and 2 show enter, 1 shows here and 3 shows buy.
  if (isComingSoon) {
    ShowControl(updateSoonButton, true);
  } else if (index == current) {
    ShowControl(hereButton, true);
  } else if (opened < index) {
    ShowControl(openButton, true);
    ShowControl(openPriceText, true);
  } else {
    ShowControl(buttonEnter, true);
  }
  if (Engine::Text* price = openPriceText.Get()) price->SetText(std::to_string(openPrice));

  // Binding replaces the old listeners; if they piled up, one click after a second opening would
  // buy twice.
  if (Engine::Button* here = hereButton.Get()) AddOnClickListenerSafely(*here, [this] { ShowToast(hereToast); });
  if (Engine::Button* buy = openButton.Get()) AddOnClickListenerSafely(*buy, [this] { BuyStage(); });
  if (Engine::Button* enter = buttonEnter.Get()) AddOnClickListenerSafely(*enter, [this] { EnterStage(); });
  if (Engine::Button* soon = updateSoonButton.Get())
    AddOnClickListenerSafely(*soon, [this] { ShowToast(updateSoonToast); });
}

void StageSlot::BuyStage() {
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!flow) return;
  // Money equal to the price is enough.
  if (flow->Money() < openPrice) {
    ShowToast(noMoneyToast);
    return;
  }
  flow->SubMoney(openPrice);
  if (Engine::Button* buy = openButton.Get()) {
    Engine::Tweens(*buy).Kill(buy->GetTransform());
    // The button stays active until it has shrunk. The callback holds a Ref, so it does nothing if
    // the button is gone by then.
    Engine::Tweens(*buy)
        .Scale(buy->GetTransform(), Engine::Vector3::Zero(), ScaleSeconds)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete([button = Engine::Ref<Engine::Button>(buy)] { ShowControl(button, false); });
  }
  if (Engine::Button* enter = buttonEnter.Get()) {
    enter->GetGameObject().SetActive(true);
    ScaleIn(enter->GetTransform(), ScaleSeconds);
  }
  if (GlobalDataManager* global = GlobalManagerTable::GlobalDataManager())
    global->StageData().UpdateOpenedStageIndex(index);
}

void StageSlot::EnterStage() const {
  if (GlobalDataManager* global = GlobalManagerTable::GlobalDataManager()) global->LoadSeceneByIndex(index);
}

void StageSlot::AddOnClickListenerSafely(Engine::Button& button, std::function<void()> action) {
  BindClickWithSound(button, std::move(action));
}

}  // namespace Tavrin
