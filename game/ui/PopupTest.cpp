/*
 * Shows live player and production staff values and turns button clicks into direct calls on the
 * game's managers. Open fetches the staff definition, fills the labels and then binds the buttons.
 * An action that uses a manager looks it up at click time and skips the call when there is none.
 * The hire and reset actions end in Refresh, which reads the values back from their owners instead
 * of working them out from the click.
 */
#include "game/ui/PopupTest.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"
#include "game/ui/StaffRosterAccess.h"

namespace Tavrin {

namespace {

void SetLabel(const Engine::Ref<Engine::Text>& label, std::string_view text) {
  if (Engine::Text* alive = label.Get()) alive->SetText(text);
}

}  // namespace

void PopupTest::Open(Param openParam) {
  PopupBase::Open(std::move(openParam));
  // A failed lookup leaves staffData null, so the next opening tries again.
  if (!staffData) {
    ScriptableAIData* found = nullptr;
    if (InGameDataManager* data = ManagerTable::InGameDataManager();
        data && data->TryGetScriptableAIData(Const::StaffKey::Production, found))
      staffData = found;
  }
  Refresh();

  Bind(hireStaff, [this] {
    if (StaffManager* roster = StaffRoster())
      roster->HireStaff(Const::StaffKey::Production, HireStaffPosition, Engine::Quaternion::Identity());
    Refresh();
  });
  Bind(hireVendor, [this] {
    if (StaffManager* roster = StaffRoster())
      roster->HireStaff(Const::StaffKey::Vendor, Engine::Vector3::Zero(), Engine::Quaternion::Identity());
    Refresh();
  });
  Bind(aiLevelUp, [this] { Refresh(); });
  Bind(playerLevelUp, [this] { Refresh(); });
  Bind(closeBtn, [] {
    if (PopupController* popups = ManagerTable::PopupController()) popups->ClosePopup(Const::Popup::Test);
  });
  Bind(playerStatResetButton, [this] {
    if (InGameFlowManager* flow = ManagerTable::InGameFlowManager()) flow->ResetPlayerStat();
    Refresh();
  });
  Bind(aiStatResetButton, [this] {
    if (StaffManager* roster = StaffRoster()) roster->ResetStat(Const::StaffKey::Production);
    Refresh();
  });
  Bind(undoTable, [] {
    if (InGameFlowManager* flow = ManagerTable::InGameFlowManager()) flow->OpenTableUndo();
  });
}

void PopupTest::Refresh() {
  if (!player) player = App().FindObjectOfType<PlayerController>();
  // Without a player the two labels keep their earlier text.
  if (const PlayerController* controller = player.Get()) {
    SetLabel(playerSpeed, fmt::format("{0}", controller->Stat().Speed()));
    SetLabel(playerStack, fmt::format("{0}", controller->Stat().Stack()));
  }
  const StaffManager* roster = StaffRoster();
  // The level label shows -1 as it is; the lookups below raise it to 0, so a missing roster still
  // gives the level 0 speed and stack.
  staffLevel = roster ? roster->GetStaffMoveSpeedLevel(Const::StaffKey::Production) : -1;
  const int32_t capacityLevel = roster ? roster->GetStaffCapacityLevel(Const::StaffKey::Production) : -1;
  SetLabel(aiLevel, fmt::format("{0}", staffLevel));
  if (!staffData) return;
  // The values the roster gives its agents; a key without levels has none hired yet (level 0).
  SetLabel(aiSpeed, fmt::format("{0}", staffData->SpeedAt(std::max(staffLevel, 0))));
  SetLabel(aiStack, fmt::format("{0}", staffData->HandStackAt(std::max(capacityLevel, 0))));
}

// Open runs this on each opening, so the old listeners must go first: otherwise a third opening
// would make one click hire three staff members.
void PopupTest::Bind(const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
  Engine::Button* alive = button.Get();
  if (!alive) return;
  alive->OnClick().RemoveAllListeners();
  alive->OnClick().AddListener(std::move(action));
}

}  // namespace Tavrin
