// The player and staff offices: building the rows, buying, the three toasts, the staff cover,
// the top level, reopening, price lists that are too short, and the office pads.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/ui/OfficeFootHold.h"
#include "game/ui/OfficePopupBuilders.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupUpgradePlayer.h"
#include "game/ui/PopupUpgradeStaff.h"
#include "tests/game/offices/OfficeWorld.h"

namespace Tavrin::Testing {
namespace {

using Data::PlayData;

constexpr std::string_view NoMoney = "Not enough Money!";
constexpr std::string_view MaxLevel = "Already Max Level!";
constexpr std::string_view HireFirst = "Hire the staff first!";

/// Which pips are coloured "on", in order.
std::vector<bool> PipsOn(const HROfficUI& row) {
  // Reads the colours as drawn instead of the row's level, so a row that counts correctly but
  // paints wrongly still fails.
  std::vector<bool> on;
  for (const auto& pip : row.LevelSlotList()) on.push_back(pip->GetColor() == PlayData::UIData::LevelOnColor());
  return on;
}

// Looks at the object's own flag and ignores its parents, so a row's state can be read even while
// its popup is closed.
bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }

/// The row's buy state: "buy", "max", "covered" (the face the button shows).
std::string State(const HROfficUI& row) {
  const bool buy = Shown(row.levelUpObject);
  const bool top = Shown(row.maxObject);
  const bool covered = Shown(row.blindobject);
  // The three flags add up as 0 or 1 each; any sum other than 1 means that no face, or more than
  // one, is switched on.
  if (buy + top + covered != 1) return "mixed";
  return buy ? "buy" : top ? "max" : "covered";
}

// The accessors return the live rows of popups that BuildStage creates, so none of them may be
// called before it.
class UpgradeOfficeTest : public OfficeWorld {
 protected:
  PlayerOfficeUI& PlayerSpeed() { return popups.upgradePlayer->upgradeMoveSpeed; }
  PlayerOfficeUI& PlayerCapacity() { return popups.upgradePlayer->upgradeCapacity; }
  HROfficUI& Hire() { return popups.upgradeStaff->hireEmployee; }
  HROfficUI& StaffSpeed() { return popups.upgradeStaff->upgradeMoveSpeed; }
  HROfficUI& StaffCapacity() { return popups.upgradeStaff->upgradeCapacity; }
  int32_t Hired() const { return roster->GetStaffCount(Const::StaffKey::Production); }
};

// With both levels at 0 no pip is lit and each row offers the first price in its list. The number
// of pips follows the maximum level, three for speed and two for capacity.
TEST_F(UpgradeOfficeTest, OpeningThePlayerOfficeBuildsEachRowFromTheFlowManagersLevels) {
  BuildStage();
  Open(Const::Popup::UpgradePlayer);

  EXPECT_EQ(PipsOn(PlayerSpeed()), std::vector<bool>({false, false, false}));
  EXPECT_EQ(PipsOn(PlayerCapacity()), std::vector<bool>({false, false}));
  EXPECT_EQ(PlayerSpeed().text->GetText(), "10");
  EXPECT_EQ(PlayerCapacity().text->GetText(), "15");
  EXPECT_EQ(State(PlayerSpeed()), "buy");
  EXPECT_EQ(PlayerSpeed().LevelSlotList()[0]->GetRectTransform()->Size().x, PlayerOfficeUI::PipWidth);
  EXPECT_EQ(PlayerSpeed().GetMaxLevel(), 3);
  EXPECT_EQ(PlayerSpeed().DefaultPrice(), 10);
}

TEST_F(UpgradeOfficeTest, MoneyEqualToThePriceBuysTheLevelAndLeavesNothing) {
  BuildStage();
  Engine::GameObject& sparkle = world.Create("Sparkle", &popups.upgradePlayer->GetTransform());
  auto& effect = sparkle.AddComponent<Engine::ParticleSystem>();
  // Starts inactive, so the later checks prove that the purchase both activated the object and
  // started its effect.
  sparkle.SetActive(false);
  PlayerSpeed().upgrageEffect.emplace_back(effect);
  SetMoney(PlayerSpeedPrice0);
  Open(Const::Popup::UpgradePlayer);

  Tap(PlayerSpeed().button);

  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(flow->PlayerMoveSpeedLevel(), 1);
  // 5 plus one level of 1: the purchase reaches the player in the scene, not just the stored
  // level.
  EXPECT_FLOAT_EQ(player->Stat().Speed(), 6.0f);
  // The saved progress must follow the flow manager, or the level would be lost on the next load.
  EXPECT_EQ(global->GameProgressData()->GetPlayerInfoData().MoveSpeedLevel(), 1);
  EXPECT_EQ(PipsOn(PlayerSpeed()), std::vector<bool>({true, false, false}));
  EXPECT_EQ(PlayerSpeed().text->GetText(), "20");
  EXPECT_EQ(ToastText(), "");
  EXPECT_TRUE(sparkle.ActiveSelf());
  EXPECT_TRUE(effect.IsPlaying());
}

// At 9 against a price of 10, the refusal must leave the money, level, pips and price as they
// were.
TEST_F(UpgradeOfficeTest, TooLittleMoneyShowsTheToastAndChangesNothing) {
  BuildStage();
  SetMoney(PlayerSpeedPrice0 - 1);
  Open(Const::Popup::UpgradePlayer);

  Tap(PlayerSpeed().button);

  EXPECT_EQ(ToastText(), NoMoney);
  EXPECT_EQ(Money(), PlayerSpeedPrice0 - 1);
  EXPECT_EQ(flow->PlayerMoveSpeedLevel(), 0);
  EXPECT_EQ(PipsOn(PlayerSpeed()), std::vector<bool>({false, false, false}));
  EXPECT_EQ(PlayerSpeed().text->GetText(), "10");
}

TEST_F(UpgradeOfficeTest, TheLastLevelTurnsTheRowToItsTopLevelAndTheNextTapChargesNothing) {
  BuildStage();
  // Covers both capacity prices with 7 to spare, so a charge made by the third tap would show in
  // the balance.
  SetMoney(15 + 25 + 7);
  Open(Const::Popup::UpgradePlayer);

  Tap(PlayerCapacity().button);
  Tap(PlayerCapacity().button);

  EXPECT_EQ(flow->PlayerStackLevel(), 2);
  EXPECT_EQ(Money(), 7);
  EXPECT_EQ(State(PlayerCapacity()), "max");
  EXPECT_EQ(PipsOn(PlayerCapacity()), std::vector<bool>({true, true}));
  EXPECT_EQ(PlayerCapacity().text->GetText(), "25");  // The price just paid.

  Tap(PlayerCapacity().button);
  EXPECT_EQ(ToastText(), MaxLevel);
  EXPECT_EQ(Money(), 7);
  EXPECT_EQ(flow->PlayerStackLevel(), 2);
}

// The second opening has to show the bought level, with one pip lit and the next price of 20,
// instead of rebuilding the row from level 0.
TEST_F(UpgradeOfficeTest, ReopeningKeepsThePipsAndPricesOfEarlierPurchases) {
  BuildStage();
  SetMoney(PlayerSpeedPrice0);
  Open(Const::Popup::UpgradePlayer);
  Tap(PlayerSpeed().button);

  Tap(popups.upgradePlayer->closeBtn);
  EXPECT_TRUE(IsOpen(Const::Popup::UpgradePlayer)) << "closes only when its tween ends";
  world.StepSeconds(0.4f);
  ASSERT_FALSE(IsOpen(Const::Popup::UpgradePlayer));
  Open(Const::Popup::UpgradePlayer);

  EXPECT_EQ(PipsOn(PlayerSpeed()), std::vector<bool>({true, false, false}));
  EXPECT_EQ(PlayerSpeed().text->GetText(), "20");
  // Closing shrinks the popup, so reopening has to bring its scale back to one.
  EXPECT_EQ(popups.upgradePlayer->GetTransform().LocalScale(), Engine::Vector3::One());
}

// There is money for any row from the start, so the cover alone is what stops the first tap. After
// the hire the other rows become buyable without reopening the popup. The balance runs 1000, 900,
// 860.
TEST_F(UpgradeOfficeTest, StaffRowsAreCoveredUntilTheFirstHireAndThenBuyableAtOnce) {
  BuildStage();
  SetMoney(1000);
  Open(Const::Popup::UpgradeStaff);
  ASSERT_EQ(State(StaffSpeed()), "covered");
  ASSERT_EQ(State(StaffCapacity()), "covered");
  EXPECT_EQ(State(Hire()), "buy");
  EXPECT_EQ(Hire().text->GetText(), "100");

  Tap(StaffSpeed().button);
  EXPECT_EQ(ToastText(), HireFirst);
  EXPECT_EQ(Money(), 1000);
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Const::StaffKey::Production), 0);
  // The toast has to go before the next purchase, since it would otherwise still be on screen.
  DismissToast();

  Tap(Hire().button);
  EXPECT_EQ(Hired(), 1);
  EXPECT_EQ(Money(), 1000 - HirePrice0);
  EXPECT_EQ(global->GetStaffData().Count(), 1);
  EXPECT_EQ(State(StaffSpeed()), "buy");
  EXPECT_EQ(State(StaffCapacity()), "buy");

  Tap(StaffSpeed().button);
  EXPECT_EQ(roster->GetStaffMoveSpeedLevel(Const::StaffKey::Production), 1);
  EXPECT_EQ(Money(), 1000 - HirePrice0 - StaffSpeedPrice0);
  EXPECT_EQ(PipsOn(StaffSpeed()), std::vector<bool>({true, false, false}));
}

TEST_F(UpgradeOfficeTest, StaffHiredBeforeTheFirstOpeningLeavesTheRowsUncovered) {
  BuildStage();
  // Hired through the roster and not the popup, so no price is paid and the row learns of it only
  // when it opens.
  roster->HireStaff(Const::StaffKey::Production, true);
  Open(Const::Popup::UpgradeStaff);

  EXPECT_EQ(State(StaffSpeed()), "buy");
  EXPECT_EQ(PipsOn(Hire()), std::vector<bool>({true, false}));
  EXPECT_EQ(Hire().text->GetText(), "200");
}

// Prices of 100 and 200 use up the 300 exactly, and the second hire reaches the configured maximum
// of two.
TEST_F(UpgradeOfficeTest, HiringUpToTheMaximumTurnsTheHireRowToItsTopLevel) {
  BuildStage();
  SetMoney(100 + 200);
  Open(Const::Popup::UpgradeStaff);

  Tap(Hire().button);
  Tap(Hire().button);
  EXPECT_EQ(Hired(), 2);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(State(Hire()), "max");

  // Refilled so that the refusal can only be due to the maximum and not to an empty balance.
  SetMoney(500);
  Tap(Hire().button);
  EXPECT_EQ(ToastText(), MaxLevel);
  EXPECT_EQ(Hired(), 2);
  EXPECT_EQ(Money(), 500);
}

// A price list shorter than its row's maximum level is caught by the content check at start;
// should one get through anyway, the row must not read past it.
struct ShortListCase {
  const char* name;
  // May lie outside the price list on purpose: 1 is past its single entry and -1 is before it.
  int32_t startLevel;
  int32_t money;  ///< Spent on one tap before the checks (0: no tap).
  int32_t levelAfter;
};

class ShortPriceListTest : public UpgradeOfficeTest, public ::testing::WithParamInterface<ShortListCase> {};

TEST_P(ShortPriceListTest, TheRowShowsItsTopLevelAndNamesTheList) {
  const ShortListCase& c = GetParam();
  // Must be changed before BuildStage, while no row has yet been built from it.
  config->playerUpgradeSpeedPriceList = {PlayerSpeedPrice0};  // Three levels, one price.
  BuildStage();
  int32_t bought = 0;
  // Sets up the row by hand at the level under test and counts purchases through the callback.
  PlayerSpeed().Init(c.startLevel, [&bought] { ++bought; });  // Opening then keeps the row.
  Open(Const::Popup::UpgradePlayer);
  // Set after opening, and to zero in the cases without a tap, so those rows are judged purely on
  // their starting level.
  SetMoney(c.money);
  if (c.money > 0) Tap(PlayerSpeed().button);

  EXPECT_TRUE(log.HasError("playerUpgradeSpeedPriceList")) << c.name;
  EXPECT_EQ(State(PlayerSpeed()), "max") << c.name;
  EXPECT_EQ(PlayerSpeed().Level(), c.levelAfter) << c.name;
  DismissToast();
  const int32_t moneyBefore = Money();
  // A further tap must report the top level and charge nothing. The callback count then stays at
  // one if the case bought a level and at zero otherwise.
  Tap(PlayerSpeed().button);
  EXPECT_EQ(ToastText(), MaxLevel) << c.name;
  EXPECT_EQ(Money(), moneyBefore) << c.name;
  EXPECT_EQ(bought, c.money > 0 ? 1 : 0) << c.name;
}

// In the last case the row starts at level 0, buys the only price for 10 and arrives at level 1,
// where the list has ended. The tests are named by index because the descriptions contain spaces,
// which GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortPriceListTest,
    ::testing::Values(ShortListCase{"saved level past the list", 1, 0, 1}, ShortListCase{"negative level", -1, 0, -1},
                      ShortListCase{"buying the list's last price", 0, OfficeWorld::PlayerSpeedPrice0, 1}),
    [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

struct PadCase {
  OfficeType type;
  std::string_view opens;
  std::string_view staysClosed;
};

class OfficePadTest : public OfficeWorld, public ::testing::WithParamInterface<PadCase> {
 protected:
  // Calls the trigger handlers directly on the pad's components, so no physics contact is needed
  // and the player never has to move.
  void StepOn(OfficeFootHold& pad) {
    for (const auto& component : pad.GetGameObject().Components())
      component->OnTriggerEnter(*player->GetComponent<Engine::Collider>());
  }
  void StepOff(OfficeFootHold& pad) {
    for (const auto& component : pad.GetGameObject().Components())
      component->OnTriggerExit(*player->GetComponent<Engine::Collider>());
  }
};

TEST_P(OfficePadTest, EnteringThePadOpensItsOfficeOnceTheManagersHaveStarted) {
  const PadCase& c = GetParam();
  // Returns before the managers have started, which is the state that the first half of the test
  // needs.
  BuildStage(false);
  OfficeFootHoldLayout layout;
  layout.type = c.type;
  // Far from the player at (-30, -30), so only the direct calls can trigger the pad.
  layout.position = {40.0f, 0.0f, 40.0f};
  OfficeFootHold& pad = BuildOfficeFootHold(world.ActiveScene(), layout);

  StepOn(pad);
  world.Step();
  EXPECT_FALSE(IsOpen(c.opens)) << "the managers are still starting";
  EXPECT_TRUE(log.Errors().empty());
  // Leaves the pad first, so that the second StepOn is a new entry and not a repeat of the one
  // that was ignored.
  StepOff(pad);

  ASSERT_TRUE(world.StepUntil([this] { return flow->IsInitEnd() && roster->IsInitEnd(); }, 200));
  StepOn(pad);
  // No frame is run in between: the popup opens within the trigger call itself.
  EXPECT_TRUE(IsOpen(c.opens));
  EXPECT_FALSE(IsOpen(c.staysClosed));
}

// The two cases swap the expected and the forbidden popup, so a pad that opened the wrong office,
// or both, would fail.
INSTANTIATE_TEST_SUITE_P(
    Types, OfficePadTest,
    ::testing::Values(PadCase{OfficeType::PlayerUpdgrade, Const::Popup::UpgradePlayer, Const::Popup::UpgradeStaff},
                      PadCase{OfficeType::StaffUpgrade, Const::Popup::UpgradeStaff, Const::Popup::UpgradePlayer}),
    [](const auto& info) { return std::string(ToString(info.param.type)); });

}  // namespace
}  // namespace Tavrin::Testing
