// The journey between the stages on the shipped content, through the main panel's next-stage
// button and the stage popup as a player taps them: stage 1 finished, stage 2 bought with exactly
// its price, entered through the curtain, its first places bought; back to stage 1, found as it
// was left; back to stage 2; a restart that brings both stages and the one purse back. Then the
// same stage changes with the game paused, and quit, while the curtain is down.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/agents/StaffManager.h"
#include "game/cafe/CafeController.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/DisplayPads.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/InGameMainPanel.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupStage.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;
using Tavrin::Testing::RunningGame;

namespace {

constexpr int32_t StageOne = 0;
constexpr int32_t StageTwo = 1;
constexpr int32_t StageTwoPrice = 3000;

/// What a player sees of a stage, entry by entry, so a difference names what changed.
using StageLook = std::map<std::string, std::string>;

StageLook LookAt(RunningGame& game) {
  StageLook look;
  InGameFlowManager& flow = game.Flow();
  look["order"] = std::to_string(flow.CoinPlaceOrder());
  look["opened tables"] = std::to_string(flow.OpenedTableIndex());
  look["player levels"] = std::to_string(flow.PlayerMoveSpeedLevel()) + "," + std::to_string(flow.PlayerStackLevel());
  const Engine::Vector3 at = game.Player().GetTransform().Position();
  look["player at"] = fmt::format("{0:.1f}, {1:.1f}", at.x, at.z);
  Engine::Application& app = game.world.App();
  for (Table* table : app.FindObjectsOfType<Table>(true)) {
    look["table " + table->GetGameObject().Name()] =
        table->IsOpened() ? std::to_string(table->Stoage().GetObjectCount()) : "closed";
  }
  for (Counter* counter : app.FindObjectsOfType<Counter>(true)) {
    const bool open = counter->parent && counter->parent->ActiveSelf();
    look["counter " + std::string(ToString(counter->Type()))] =
        !open ? "closed" : std::to_string(counter->Money()) + (counter->AutoCashier() ? " cashier" : "");
  }
  look["staff"] = std::to_string(ManagerTable::StaffManager()->GetStaffCount(Const::StaffKey::Production));
  const TutorialManager* tutorial = app.FindObjectOfType<TutorialManager>();
  look["tutorial"] = !tutorial ? "none" : tutorial->IsEndTuto() ? "over" : std::to_string(tutorial->CurIndex());
  if (const CafeController* cafe = ManagerTable::CafeController()) {
    look["cafe"] =
        std::to_string(cafe->CurTableIndex()) + " tables, machine level " + std::to_string(cafe->MachineCurLevel());
  }
  return look;
}

class JourneyTest : public ::testing::Test {
 protected:
  /// Taps a control where it shows on screen, as a finger would.
  static void Tap(RunningGame& game, const Engine::Component& target) {
    const auto* rect = target.GetGameObject().GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << target.GetGameObject().Name();
    ASSERT_TRUE(target.GetGameObject().ActiveInHierarchy()) << target.GetGameObject().Name() << " is hidden";
    const auto corners = rect->WorldCorners();
    const Engine::Vector2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    auto& events = game.world.ActiveScene().Service<Engine::UiEventSystem>();
    events.PointerDown(0, at);
    events.PointerUp(0, at);
    game.world.Step();
  }
  static bool Shown(const Engine::Ref<Engine::Button>& button) {
    return button && button->GetGameObject().ActiveInHierarchy();
  }

  /// Opens the stage popup with the main panel's next-stage button; its slots.
  static std::deque<StageSlot>* OpenStagePopup(RunningGame& game) {
    InGameMainPanel& panel = *game.world.App().FindObjectOfType<InGameMainPanel>();
    Tap(game, *panel.nextStageButton);
    game.world.StepSeconds(0.5f);
    PopupStage* popup = game.world.App().FindObjectOfType<PopupStage>();
    if (!popup || !ManagerTable::PopupController()->GetPopupByKey(Const::Popup::Stage)) return nullptr;
    return &popup->stageSlots;
  }
  /// Steps until no customer is queueing or paying at a staffed counter, so that nobody pays in
  /// the 0.3 s the stage runs on after its enter button is tapped.
  static bool WaitForIdleCounters(RunningGame& game) {
    return game.world.StepUntil(
        [&] {
          for (const Counter* counter : game.world.App().FindObjectsOfType<Counter>()) {
            if (!counter->IsEndRoutine() || !counter->IsEndBagRoutine()) return false;
            if (counter->IsPlayerOnCounter() && counter->GetWaitingCount() > 0) return false;
          }
          return true;
        },
        6000);
  }
  /// "here", "buy", "enter" or "soon": what a slot offers.
  static std::string SlotState(const StageSlot& slot) {
    std::string state;
    if (Shown(slot.hereButton)) state += "here";
    if (Shown(slot.openButton)) state += "buy";
    if (Shown(slot.buttonEnter)) state += "enter";
    if (Shown(slot.updateSoonButton)) state += "soon";
    return state;
  }
  static std::string SlotStates(const std::deque<StageSlot>& slots) {
    std::string states;
    for (const StageSlot& slot : slots) states += (states.empty() ? "" : " ") + SlotState(slot);
    return states;
  }

  /// Buys every coin place of the current stage in order, with the money each takes.
  static void FinishUnlocks(RunningGame& game) {
    while (CoinPlace* place = game.NextCoinPlace()) {
      ASSERT_EQ(game.BuyNext(), place) << place->GetGameObject().Name();
    }
  }
  /// Fills the hands at a shelf's pad and empties them on a table's pad.
  static void Stock(RunningGame& game, std::string_view shelfPad, std::string_view tablePad) {
    game.StandOn(game.Find<ShelfFootHold>(shelfPad), 2.0f);
    EXPECT_GT(game.Player().GetOnHandCount(), 0) << shelfPad;
    game.StandOn(game.Find<TableFootHold>(tablePad), 3.0f);
    EXPECT_EQ(game.Player().GetOnHandCount(), 0) << tablePad;
    game.Player().GetTransform().SetPosition({0.0f, 0.0f, 4.5f});
  }
  static void SetMoney(RunningGame& game, int32_t amount) {
    game.Flow().SubMoney(game.Flow().Money());
    game.Flow().AddMoney(amount);
  }
  /// Taps a slot's enter button and, 0.1 s into the curtain (the stage left still running),
  /// runs during(). Steps until the other scene runs, unless the game was told to quit. The look
  /// of the stage left, as it was in its last frame.
  static StageLook Enter(RunningGame& game, const StageSlot& slot, const std::function<void()>& during = {}) {
    Engine::Application& app = game.world.App();
    const Engine::Scene* leaving = &app.Scenes().ActiveScene();
    Tap(game, *slot.buttonEnter);
    StageLook left = LookAt(game);
    for (int32_t frame = 0; &app.Scenes().ActiveScene() == leaving && frame < 200; ++frame) {
      if (during && frame == 5) during();
      if (app.QuitRequested()) break;
      left = LookAt(game);
      game.world.Step();
    }
    return left;
  }

  /// Stage 1 finished, with goods on two tables, a production worker and takings on a cashier's
  /// pile; stage 2 bought in the stage popup with exactly its price. The popup stays open.
  void FinishStageOneAndBuyStageTwo(RunningGame& game) {
    InGameMainPanel& panel = *game.world.App().FindObjectOfType<InGameMainPanel>();
    EXPECT_FALSE(panel.nextStageButton->GetGameObject().ActiveSelf()) << "the next stage shows before its time";
    FinishUnlocks(game);
    EXPECT_TRUE(panel.nextStageButton->GetGameObject().ActiveSelf());
    Stock(game, "ShelfDulcettPad", "Table0Pad");
    Stock(game, "ShelfBrolasPad", "Table4Pad");
    ASSERT_NE(ManagerTable::StaffManager()->HireStaff(Const::StaffKey::Production, true), nullptr);
    Counter& dulcett = *ManagerTable::InGameDataManager()->GetCounterByType(CounterType::Dulcett);
    ASSERT_TRUE(game.world.StepUntil([&] { return dulcett.Money() > 0; }, 6000)) << "the cashier took nothing";

    // Stage 1 here, stage 2 for sale, stage 3 coming soon. Too little money buys nothing;
    // exactly the price buys it and leaves nothing.
    std::deque<StageSlot>* slots = OpenStagePopup(game);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(SlotStates(*slots), "here buy soon");
    EXPECT_EQ(slots->at(1).openPriceText->GetText(), std::to_string(StageTwoPrice));
    SetMoney(game, StageTwoPrice - 1);
    Tap(game, *slots->at(1).openButton);
    EXPECT_EQ(game.Flow().Money(), StageTwoPrice - 1);
    EXPECT_EQ(GlobalManagerTable::GlobalDataManager()->StageData().OpenedStageIndex(), 0);
    game.world.StepSeconds(1.5f);  // The "Not enough Money!" toast.
    SetMoney(game, StageTwoPrice);
    Tap(game, *slots->at(1).openButton);
    EXPECT_EQ(game.Flow().Money(), 0);
    EXPECT_EQ(GlobalManagerTable::GlobalDataManager()->StageData().OpenedStageIndex(), StageTwo);
    game.world.StepSeconds(0.5f);
    EXPECT_EQ(SlotStates(*slots), "here enter soon");
  }

  /// Arrived in a fresh stage 2: nothing of stage 1 but the purse.
  static void ExpectFreshStageTwo(RunningGame& game, int32_t money) {
    InGameFlowManager& flow = game.Flow();
    EXPECT_EQ(flow.Money(), money);
    EXPECT_EQ(flow.CoinPlaceOrder(), 1);
    EXPECT_EQ(flow.OpenedTableIndex(), 0);
    StageLook look = LookAt(game);
    EXPECT_EQ(look["counter Dulcett"], "0") << "stage 1's counter leaked into stage 2";
    EXPECT_EQ(look["player levels"], "0,0") << "each stage has its own levels";
    EXPECT_EQ(look["table Table0"], "0");
    EXPECT_EQ(look["staff"], "0") << "stage 1's staff came along";
  }

  /// In stage 2: candy in its machine, a sale on its counter's pile, its first three places and a
  /// level of its own for the player.
  static void PlayStageTwoStart(RunningGame& game) {
    Stock(game, "ShelfMachineDulcettPad", "Table0Pad");
    Counter& counter = *ManagerTable::InGameDataManager()->GetCounterByType(CounterType::Dulcett);
    ASSERT_TRUE(game.StandUntil(*counter.GetGameObject().GetComponentInChildren<CounterFootHold>(), 90.0f,
                                [&] { return counter.Money() > 0 && counter.IsEndRoutine(); }));
    for (int32_t i = 0; i < 3; ++i) ASSERT_NE(game.BuyNext(), nullptr) << "order " << game.Flow().CoinPlaceOrder();
    EXPECT_EQ(game.Flow().CoinPlaceOrder(), 4);
    game.Flow().PlayerLevelUpMoveSpeed();
  }

  /// From the running stage to stage target through its popup's enter button, once no counter is
  /// busy; during() runs while the curtain is down. The look of the stage left. Unless the game
  /// quit, also waits until target is up.
  static StageLook TravelTo(RunningGame& game, int32_t target, const std::function<void()>& during = {}) {
    PopupController& popups = *ManagerTable::PopupController();
    std::deque<StageSlot>* slots = popups.GetPopupByKey(Const::Popup::Stage)
                                       ? &game.world.App().FindObjectOfType<PopupStage>()->stageSlots
                                       : OpenStagePopup(game);
    if (!slots) {
      ADD_FAILURE() << "the stage popup does not open";
      return {};
    }
    const int32_t here = GlobalManagerTable::GlobalDataManager()->CurStageIndex();
    EXPECT_EQ(SlotStates(*slots), here == StageOne ? "here enter soon" : "enter here soon");
    EXPECT_TRUE(WaitForIdleCounters(game));
    StageLook left = Enter(game, slots->at(static_cast<size_t>(target)), during);
    if (game.world.App().QuitRequested()) return left;
    EXPECT_TRUE(game.ReachStage(target));
    game.world.Step(3);
    return left;
  }

  /// A start of the game on data: it begins in stage 1, which is as it was left, with money in
  /// the purse; then stage 2, as it was left.
  static void ExpectBothStagesAfterARestart(const std::filesystem::path& data, const StageLook& stageOneLeft,
                                            const StageLook& stageTwoLeft, int32_t money) {
    RunningGame game(data);
    ASSERT_TRUE(game.ReachStage());
    EXPECT_EQ(game.world.App().Scenes().ActiveScene().Name(), "Stage1");
    game.world.Step(3);
    EXPECT_EQ(game.Flow().Money(), money);
    EXPECT_EQ(LookAt(game), stageOneLeft);
    TravelTo(game, StageTwo);
    EXPECT_EQ(LookAt(game), stageTwoLeft);
  }

  Engine::Testing::AssetFolder folder;
};

TEST_F(JourneyTest, FinishBuyEnterGoBackReturnAndRestart) {
  const std::filesystem::path data = folder.Outside() / "data";
  StageLook stageOneLeft;
  StageLook stageTwoLeft;
  {
    RunningGame game(data);
    ASSERT_TRUE(game.ReachStage());
    FinishStageOneAndBuyStageTwo(game);
    stageOneLeft = TravelTo(game, StageTwo);
    ExpectFreshStageTwo(game, 0);
    PlayStageTwoStart(game);
    SetMoney(game, 123);

    // Back to stage 1: as it was left, with the purse of now.
    stageTwoLeft = TravelTo(game, StageOne);
    EXPECT_EQ(game.Flow().Money(), 123);
    EXPECT_EQ(LookAt(game), stageOneLeft);
    // And back to stage 2, as it was left.
    stageOneLeft = TravelTo(game, StageTwo);
    EXPECT_EQ(LookAt(game), stageTwoLeft);
    SetMoney(game, 456);
    stageTwoLeft = LookAt(game);
    game.world.App().Quit();
  }
  // A restart begins in stage 1; both stages come back as they were left, with the one purse.
  ExpectBothStagesAfterARestart(data, stageOneLeft, stageTwoLeft, 456);
}

// The same journey with the game sent to the background (and back) while the curtain is down in
// every stage change: the pause saves, and nothing of either stage is lost or mixed.
TEST_F(JourneyTest, APauseWhileTheCurtainIsDownLosesNothing) {
  const std::filesystem::path data = folder.Outside() / "data";
  StageLook stageOneLeft;
  StageLook stageTwoLeft;
  {
    RunningGame game(data);
    ASSERT_TRUE(game.ReachStage());
    const auto pause = [&game] {
      game.world.App().SetPaused(true);
      game.world.App().SetPaused(false);
    };
    FinishStageOneAndBuyStageTwo(game);
    stageOneLeft = TravelTo(game, StageTwo, pause);
    ExpectFreshStageTwo(game, 0);
    PlayStageTwoStart(game);
    stageTwoLeft = TravelTo(game, StageOne, pause);
    EXPECT_EQ(LookAt(game), stageOneLeft);
    stageOneLeft = TravelTo(game, StageTwo, pause);
    EXPECT_EQ(LookAt(game), stageTwoLeft);
    SetMoney(game, 456);
    stageTwoLeft = LookAt(game);
    game.world.App().Quit();
  }
  ExpectBothStagesAfterARestart(data, stageOneLeft, stageTwoLeft, 456);
}

// The game quit while the curtain is down, in a change to stage 2 and in one back to stage 1:
// each next start (in stage 1) finds both stages as they were left and the purse as it was.
TEST_F(JourneyTest, AQuitWhileTheCurtainIsDownLosesNothing) {
  const std::filesystem::path data = folder.Outside() / "data";
  const auto quit = [] { GlobalManagerTable::GlobalDataManager()->App().Quit(); };
  StageLook stageOneLeft;
  StageLook stageTwoLeft;
  {
    RunningGame game(data);
    ASSERT_TRUE(game.ReachStage());
    FinishStageOneAndBuyStageTwo(game);
    SetMoney(game, 77);
    stageOneLeft = TravelTo(game, StageTwo, quit);
  }
  {
    RunningGame game(data);
    ASSERT_TRUE(game.ReachStage());
    game.world.Step(3);
    EXPECT_EQ(game.Flow().Money(), 77);
    EXPECT_EQ(LookAt(game), stageOneLeft);
    TravelTo(game, StageTwo);
    ExpectFreshStageTwo(game, 77);
    PlayStageTwoStart(game);
    SetMoney(game, 88);
    stageTwoLeft = TravelTo(game, StageOne, quit);
  }
  ExpectBothStagesAfterARestart(data, stageOneLeft, stageTwoLeft, 88);
}

}  // namespace
