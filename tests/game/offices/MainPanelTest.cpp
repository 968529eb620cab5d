// The main panel: the money counter's short form and the reveal of the next-stage button.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/data/Const.h"
#include "game/flow/InGameFlowManager.h"
#include "game/ui/InGameMainPanel.h"
#include "game/ui/PopupController.h"
#include "tests/game/offices/OfficeWorld.h"

namespace Tavrin::Testing {
namespace {

struct MoneyCase {
  int32_t money;
  const char* shows;
};

class MoneyShortFormTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyShortFormTest, ShowsOneDecimalDigitAndTheSuffix) {
  EXPECT_EQ(InGameMainPanel::CheckingMoneyString(GetParam().money), GetParam().shows);
}

// The suffix is chosen before rounding: 999999 is below a million, so it stays in thousands, and
// 999.999 rounds to "1000.0K" rather than "1.0M". Amounts under 1000 get neither digit nor suffix,
// and the largest int32_t, 2147483647, gives "2.1G".
INSTANTIATE_TEST_SUITE_P(Amounts, MoneyShortFormTest,
                         ::testing::Values(MoneyCase{0, "0"}, MoneyCase{999, "999"}, MoneyCase{1000, "1.0K"},
                                           MoneyCase{15300, "15.3K"}, MoneyCase{2500000, "2.5M"},
                                           MoneyCase{999999, "1000.0K"},
                                           MoneyCase{std::numeric_limits<int32_t>::max(), "2.1G"}),
                         [](const auto& info) { return std::to_string(info.param.money); });

class MainPanelTest : public OfficeWorld {
 protected:
  // These helpers read the panel and the sound manager, so BuildStage must have run before they
  // are called.
  bool StageButtonShown() const { return mainPanel->nextStageButton->GetGameObject().ActiveSelf(); }
  bool RedDotShown() const { return mainPanel->redDot->GetGameObject().ActiveSelf(); }
  bool SuccessPlaying() const { return sound->IsPlayingSFX(Const::Sound::Success); }
};

TEST_F(MainPanelTest, TheCounterShowsTheMoneyInShortForm) {
  BuildStage();
  SetMoney(15300);
  EXPECT_EQ(mainPanel->moneyCountText->GetText(), "15.3K");
}

TEST_F(MainPanelTest, TheStageButtonIsRevealedOnceWithTheRedDotAndTheSuccessSound) {
  // The order is set before BuildStage, since the button's state at the start depends on it. With
  // 1, the first opened place is enough to reveal the button.
  stageUIOpenOrder = 1;
  BuildStage();
  ASSERT_FALSE(StageButtonShown());

  flow->CoinPlaceOpen();
  EXPECT_TRUE(StageButtonShown());
  EXPECT_TRUE(RedDotShown());
  EXPECT_TRUE(SuccessPlaying());
  // The button grows into view, so its full size is checked only after the animation has had time
  // to end.
  world.StepSeconds(0.4f);
  EXPECT_EQ(mainPanel->nextStageButton->GetTransform().LocalScale(), Engine::Vector3::One());

  // Silences the first reveal, so a success sound heard after the second opening could come only
  // from that opening.
  sound->StopAllSFX();
  flow->CoinPlaceOpen();
  EXPECT_FALSE(SuccessPlaying()) << "revealed only once";

  // The first tap both clears the red dot and opens the stage popup.
  Tap(mainPanel->nextStageButton);
  EXPECT_FALSE(RedDotShown());
  EXPECT_TRUE(IsOpen(Const::Popup::Stage));
}

struct StartCase {
  int32_t stage;
  int32_t openOrder;
  bool shown;
};

class StageButtonStartTest : public MainPanelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StageButtonStartTest, OnlyTheFirstStageHidesTheButtonUntilItsOrder) {
  curStageIndex = GetParam().stage;
  stageUIOpenOrder = GetParam().openOrder;
  BuildStage();
  EXPECT_EQ(StageButtonShown(), GetParam().shown);
  // The dot belongs to the reveal during play, so it stays off even where the button is shown from
  // the start.
  EXPECT_FALSE(RedDotShown());
}

// With the same order of 1 the button is hidden in stage 0 and shown in stage 1, while an order of
// 0 leaves nothing to wait for even in stage 0.
INSTANTIATE_TEST_SUITE_P(Starts, StageButtonStartTest,
                         ::testing::Values(StartCase{0, 1, false}, StartCase{1, 1, true}, StartCase{0, 0, true}),
                         [](const auto& info) {
                           // Test names must be unique within the suite, so both values go in, as
                           // in Stage0Order1.
                           return "Stage" + std::to_string(info.param.stage) + "Order" +
                                  std::to_string(info.param.openOrder);
                         });

TEST_F(MainPanelTest, TheSettingsButtonOpensTheSettings) {
  BuildStage();
  Tap(mainPanel->settingButton);
  EXPECT_TRUE(IsOpen(Const::Popup::Setting));
}

}  // namespace
}  // namespace Tavrin::Testing
