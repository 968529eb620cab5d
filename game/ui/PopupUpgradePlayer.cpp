/*
 * Opens the player's upgrade popup with a scale tween and connects its two rows to the flow
 * manager. The rows take their starting levels from the manager in Open, while their purchase
 * callbacks look it up again at click time.
 */
#include "game/ui/PopupUpgradePlayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupHelpers.h"

namespace Tavrin {

void PopupUpgradePlayer::Open(Param openParam) {
  PopupBase::Open(std::move(openParam));
  ScaleIn(GetTransform(), openEffectDuration);
  ScaleInAll(doScaleObjList, openEffectDuration);
  if (Engine::Button* close = closeBtn.Get())
    AddOnClickListenerSafely(
        *close, [this] { OnCliCkCloseBtn(); }, true);

  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  // The close button is already bound here, so the popup can be closed even without a flow
  // manager.
  if (!flow) return;
  upgradeMoveSpeed.Init(flow->PlayerMoveSpeedLevel(), [] {
    if (InGameFlowManager* manager = ManagerTable::InGameFlowManager()) manager->PlayerLevelUpMoveSpeed();
  });
  upgradeCapacity.Init(flow->PlayerStackLevel(), [] {
    if (InGameFlowManager* manager = ManagerTable::InGameFlowManager()) manager->PlayerLevelUpStack();
  });
}

void PopupUpgradePlayer::OnCliCkCloseBtn() {
  for (const Engine::Ref<Engine::GameObject>& object : doScaleObjList) {
    if (Engine::GameObject* part = object.Get()) ScaleOut(part->GetTransform(), openEffectDuration);
  }
  // The parts and the panel share one duration, so closing on the panel's completion lets the
  // parts finish too.
  ScaleOut(GetTransform(), openEffectDuration).OnComplete([self = Engine::Ref<PopupBase>(this)] {
    ClosePopupByKey(self);
  });
}

}  // namespace Tavrin
