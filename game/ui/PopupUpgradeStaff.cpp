/*
 * Opens the staff upgrade popup and connects its three rows to the staff roster. The rows take
 * their starting values from the roster in Open; the purchase callbacks fetch the roster again on
 * each click, and a hire also uncovers the two upgrade rows.
 */
#include "game/ui/PopupUpgradeStaff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/ui/PopupHelpers.h"
#include "game/ui/StaffRosterAccess.h"

namespace Tavrin {

void PopupUpgradeStaff::Open(Param openParam) {
  PopupBase::Open(std::move(openParam));
  ScaleIn(GetTransform(), openEffectDuration);
  ScaleInAll(doScaleObjList, openEffectDuration);
  if (Engine::Button* close = closeBtn.Get())
    AddOnClickListenerSafely(
        *close, [this] { OnCliCkCloseBtn(); }, true);

  const StaffManager* roster = StaffRoster();
  if (!roster) {
    // A hire row that is already built keeps this quiet; until then each opening without a roster
    // logs the line.
    if (!hireEmployee.IsInit())
      Engine::Log::Error("Staff office: the scene has no staff roster; nothing can be bought");
    return;
  }
  // The roster knows the saved production levels only once its start has run.
  if (!roster->IsInitEnd()) return;
  // All three rows are built below this point, so an early return leaves none of them half
  // connected.
  const std::string_view production = Const::StaffKey::Production;
  upgradeMoveSpeed.Init(roster->GetStaffMoveSpeedLevel(production), [] {
    if (StaffManager* staff = StaffRoster()) staff->LevelUpMoveSpeedStaff(Const::StaffKey::Production);
  });
  upgradeCapacity.Init(roster->GetStaffCapacityLevel(production), [] {
    if (StaffManager* staff = StaffRoster()) staff->LevelUpCapacityStaff(Const::StaffKey::Production);
  });
  hireEmployee.Init(roster->GetStaffCount(production), [this] { OnHire(); });
}

// Runs on each hire, so the covers are also told to hide when an earlier hire has already removed
// them.
void PopupUpgradeStaff::OnHire() {
  if (StaffManager* staff = StaffRoster()) staff->HireStaff(Const::StaffKey::Production, true);
  upgradeMoveSpeed.HideBlindObject();
  upgradeCapacity.HideBlindObject();
}

void PopupUpgradeStaff::OnCliCkCloseBtn() {
  for (const Engine::Ref<Engine::GameObject>& object : doScaleObjList) {
    if (Engine::GameObject* part = object.Get()) ScaleOut(part->GetTransform(), openEffectDuration);
  }
  ScaleOut(GetTransform(), openEffectDuration).OnComplete([self = Engine::Ref<PopupBase>(this)] {
    ClosePopupByKey(self);
  });
}

}  // namespace Tavrin
