/*
 * Waits, frame by frame, until the right stage is running and ready, then sets up the picture
 * exactly once. Update does the waiting and Prepare the changes, which go through the stage's
 * managers before the popup opens, so that it opens on the finished state. Opened reports
 * afterwards whether that point was reached.
 */
#include "tools/popup_screenshots/ScreenshotDirector.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "game/agents/StaffManager.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/flow/InGameFlowManager.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupUpgradePlayer.h"
#include "game/ui/StaffRosterAccess.h"
#include "tools/shot_support/ShotSupport.h"

namespace Tavrin::Screenshots {

std::string FileName(Shot shot) {
  switch (shot) {
    case Shot::Stage:
      return "stage.png";
    case Shot::PlayerOffice:
      return "popup-upgrade-player.png";
    case Shot::PlayerOfficeToast:
      return "popup-upgrade-player-toast.png";
    case Shot::StaffOffice:
      return "popup-upgrade-staff.png";
    case Shot::StaffOfficeHired:
      return "popup-upgrade-staff-hired.png";
    case Shot::Settings:
      return "popup-setting.png";
    case Shot::Stages:
      return "popup-stage.png";
    case Shot::StagesBought:
      return "popup-stage-bought.png";
    case Shot::StagesInStageTwo:
      return "popup-stage-in-stage2.png";
    case Shot::TestPanel:
      return "popup-test.png";
  }
  return "unknown.png";
}

bool NeedsDeveloperMode(Shot shot) { return shot == Shot::TestPanel; }

// Stage indices count from 0, so 1 is the second entry of the scene list.
int32_t StageOf(Shot shot) { return shot == Shot::StagesInStageTwo ? 1 : 0; }

void ScreenshotDirector::Update() {
  // ReachStage comes before the frame check, so the journey to another stage starts as soon as the
  // first one is ready instead of waiting for openFrame. The travelling flag has to outlive the
  // scene change, and so does this component.
  if (opened || !ReachStage(App(), StageOf(shot), travelling) || GetClock().FrameCount() < openFrame) return;
  const InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  const StaffManager* roster = StaffRoster();
  // A stage without a roster does not hold the shot up, but one whose roster is still starting
  // does.
  if (!flow || !flow->IsInitEnd() || (roster && !roster->IsInitEnd())) return;
  Prepare();
  opened = true;
}

void ScreenshotDirector::Prepare() {
  InGameFlowManager& flow = *ManagerTable::InGameFlowManager();
  PopupController* popups = ManagerTable::PopupController();
  if (!popups) return;
  // Given to every shot before its own changes, so the toast shot can take it all away again.
  flow.AddMoney(1250);
  switch (shot) {
    case Shot::Stage:
      break;
    case Shot::PlayerOffice:
      flow.PlayerLevelUpMoveSpeed();
      flow.PlayerLevelUpMoveSpeed();
      while (flow.PlayerStackLevel() < Data::PlayData::AbilityData::PlayerStackMaxLevel()) flow.PlayerLevelUpStack();
      popups->OpenPopup(Const::Popup::UpgradePlayer);
      break;
    case Shot::PlayerOfficeToast:
      // The money is emptied before the popup opens, and the level-up is tried afterwards because
      // it goes through the popup's own control.
      flow.SubMoney(flow.Money());
      if (auto* office = dynamic_cast<PopupUpgradePlayer*>(popups->OpenPopup(Const::Popup::UpgradePlayer)))
        office->upgradeMoveSpeed.LevelUp();
      break;
    case Shot::StaffOffice:
      popups->OpenPopup(Const::Popup::UpgradeStaff);
      break;
    case Shot::StaffOfficeHired:
      // The hire comes before the level-up, which acts on that same staff member.
      if (StaffManager* staff = StaffRoster()) {
        staff->HireStaff(Const::StaffKey::Production, true);
        staff->LevelUpMoveSpeedStaff(Const::StaffKey::Production);
      }
      popups->OpenPopup(Const::Popup::UpgradeStaff);
      break;
    case Shot::Settings:
      if (auto* sound = GlobalManagerTable::GlobalSoundManager()) sound->ChangeSFXVolume(0.0f);
      popups->OpenPopup(Const::Popup::Setting);
      break;
    case Shot::Stages:
    // Both shots open the same popup; they differ in the stage Update has travelled to.
    case Shot::StagesInStageTwo:
      popups->OpenPopup(Const::Popup::Stage);
      break;
    case Shot::StagesBought:
      // Marks the second stage as opened directly in the progress data, without a purchase, and
      // before the popup opens.
      if (auto* global = GlobalManagerTable::GlobalDataManager()) global->StageData().UpdateOpenedStageIndex(1);
      popups->OpenPopup(Const::Popup::Stage);
      break;
    case Shot::TestPanel:
      popups->OpenPopup(Const::Popup::Test);
      break;
  }
}

}  // namespace Tavrin::Screenshots
