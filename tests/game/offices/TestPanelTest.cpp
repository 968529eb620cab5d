// The developer panel: reachable only in developer mode (F1), its values and its shortcuts.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/agents/HFSMBase.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/flow/InGameFlowManager.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupTest.h"
#include "game/ui/TestPanelHotkey.h"
#include "tests/game/offices/OfficeWorld.h"

namespace Tavrin::Testing {
namespace {

class TestPanelTest : public OfficeWorld {
 protected:
  // Press and release each get a frame of their own. With both in one frame the key would be up
  // again before anything could read it, and the second press of a pair needs the release in
  // between to count as new.
  void PressF1() {
    world.App().GetInput().SetKey(Engine::KeyCode::F1, true);
    world.Step();
    world.App().GetInput().SetKey(Engine::KeyCode::F1, false);
    world.Step();
  }
  std::string Label(const Engine::Ref<Engine::Text>& text) const { return text->GetText(); }
};

// Outside developer mode neither the panel nor its hotkey is built, so the key press must pass
// without even an error in the log.
TEST_F(TestPanelTest, ANormalGameHasNoTestPanelAndF1DoesNothing) {
  BuildStage();
  EXPECT_EQ(popups.test, nullptr);
  EXPECT_EQ(world.App().FindObjectOfType<TestPanelHotkey>(true), nullptr);
  PressF1();
  EXPECT_FALSE(IsOpen(Const::Popup::Test));
  EXPECT_FALSE(layer.controller->IsOpenAnyPopup());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TestPanelTest, InDeveloperModeF1OpensAndClosesIt) {
  developerMode = true;
  BuildStage();
  PressF1();
  EXPECT_TRUE(IsOpen(Const::Popup::Test));
  PressF1();
  EXPECT_FALSE(IsOpen(Const::Popup::Test));
}

TEST_F(TestPanelTest, TheLabelsShowTheCurrentValuesOfThePlayerAndTheProductionStaff) {
  developerMode = true;
  BuildStage();
  Open(Const::Popup::Test);
  PopupTest& panel = *popups.test;
  // At level 0 the labels show the plain defaults from the fixture's configuration.
  EXPECT_EQ(Label(panel.playerSpeed), "5");
  EXPECT_EQ(Label(panel.playerStack), "4");
  EXPECT_EQ(Label(panel.aiLevel), "0");
  EXPECT_EQ(Label(panel.aiSpeed), "3");
  EXPECT_EQ(Label(panel.aiStack), "2");

  // The values the roster gives its agents: speed from the speed level, capacity from the
  // capacity level.
  roster->LevelUpMoveSpeedStaff(Const::StaffKey::Production);
  // Two capacity levels against one speed level keep the sources apart: capacity is 2 + 2 x 1 = 4,
  // whereas the panel's own level of 1 would give 3.
  roster->LevelUpCapacityStaff(Const::StaffKey::Production);
  roster->LevelUpCapacityStaff(Const::StaffKey::Production);
  Tap(panel.aiLevelUp);
  EXPECT_EQ(panel.StaffLevel(), 1);
  EXPECT_EQ(Label(panel.aiLevel), "1");
  EXPECT_EQ(Label(panel.aiSpeed), "3.5");
  EXPECT_EQ(Label(panel.aiStack), "4");
}

TEST_F(TestPanelTest, TheShortcutsHireResetAndRefresh) {
  developerMode = true;
  BuildStage();
  Open(Const::Popup::Test);
  PopupTest& panel = *popups.test;

  Tap(panel.hireStaff);
  // Asserted rather than expected, because the next line reads the first entry of the list.
  ASSERT_EQ(roster->GetStaffCount(Const::StaffKey::Production), 1);
  const Engine::Vector3 at = roster->GetStaffList(Const::StaffKey::Production)[0]->GetTransform().Position();
  // These coordinates match none of the roster's spawn points, which have z = 10, so the panel
  // places the agent itself.
  EXPECT_NEAR(at.x, -11.29f, 1e-4f);
  EXPECT_NEAR(at.z, -17.22f, 1e-4f);

  Tap(panel.hireVendor);
  EXPECT_TRUE(log.HasError("Vendor")) << "the stage has no vendor template";

  // Raised to level 2 first, so that the reset to level 1 has something to lower. The capacity
  // level goes up from 0 to 1 by the same tap.
  flow->PlayerLevelUpMoveSpeed();
  flow->PlayerLevelUpMoveSpeed();
  Tap(panel.playerStatResetButton);
  EXPECT_EQ(flow->PlayerMoveSpeedLevel(), 1);
  EXPECT_EQ(flow->PlayerStackLevel(), 1);
  // Both labels read 6 for different reasons: 5 + 1 x 1 for speed and 4 + 1 x 2 for capacity.
  EXPECT_EQ(Label(panel.playerSpeed), "6");
  EXPECT_EQ(Label(panel.playerStack), "6");

  roster->LevelUpCapacityStaff(Const::StaffKey::Production);
  roster->LevelUpCapacityStaff(Const::StaffKey::Production);
  Tap(panel.aiStatResetButton);
  EXPECT_EQ(roster->GetStaffCapacityLevel(Const::StaffKey::Production), 1);
  // The reset goes to level 1, not 0, so capacity is 2 + 1 = 3.
  EXPECT_EQ(Label(panel.aiStack), "3");

  Tap(panel.closeBtn);
  // Closed as soon as the tap is delivered, with no closing tween to wait for, unlike the office
  // popups.
  EXPECT_FALSE(IsOpen(Const::Popup::Test));
}

}  // namespace
}  // namespace Tavrin::Testing
