// The counter's money pile: where notes land, how the player collects it, and its record.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Const.h"
#include "game/player/PlayerController.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/counters/CounterFixture.h"

namespace Tavrin::Testing {
namespace {

// Exercises a counter's money pile from payment to collection, and how it is saved and restored.
// The fixture builds a stage with one counter, a scripted customer pays into it, and GetMoney or
// the money pad takes notes off while the pile, the saved record and the player's money are
// compared. Notes move over frames, so the world has to be stepped before landed or pooled notes
// are counted. BuildWithCounter must run before the counter or its pads are used, and again after
// TearDownStage, because it sets the pointers to them.
class CounterTest : public CounterFixture {};

TEST_F(CounterTest, PaidNotesLandOnThePileLayout) {
  BuildWithCounter();
  Pay(10, 10);
  ASSERT_EQ(counter->Count(), 10);
  ASSERT_EQ(counter->MoneyList().size(), 10u);
  const Engine::Vector3 corner = counter->moneyTrans->Position();
  const Engine::Vector3 e = counter->moneyMesh->SharedMesh()->GetBounds().extents;
  // The list is in the order the notes were placed, so the index is the note's place in the
  // layout: three along x, then rows along z, then layers of nine along y. Note 9 therefore lies
  // one layer above note 0.
  const auto at = [&](size_t note) { return counter->MoneyList()[note]->GetTransform().Position(); };
  EXPECT_TRUE(Engine::Vector3::Approximately(at(0), corner));
  EXPECT_TRUE(Engine::Vector3::Approximately(at(1), corner + Engine::Vector3{4 * e.x, 0, 0}));
  EXPECT_TRUE(Engine::Vector3::Approximately(at(3), corner + Engine::Vector3{0, 0, 4 * e.z}));
  EXPECT_TRUE(Engine::Vector3::Approximately(at(9), corner + Engine::Vector3{0, 4 * e.y, 0}));
  EXPECT_EQ(counter->YCount(), 1);
}

struct CollectCase {
  int32_t notes;
  int32_t money;
  std::vector<int32_t> gains;  ///< Money the player gets per collection action.
  std::vector<int32_t> left;   ///< Notes left after each action.
};

TEST_F(CounterTest, EachCollectionTakesTheTopLayerAndTheLastNoteBringsTheRest) {
  // An action takes the notes mod 9, or a full nine when nothing is left over: 14 notes give 5 and
  // then 9. A note is worth 1 except the last on the pile, which brings whatever money remains, so
  // 12 notes and 50 money give 3, then 8 + 39 = 47.
  const std::vector<CollectCase> cases{
      {14, 14, {5, 9}, {9, 0}},
      {3, 50, {50}, {0}},          // 1, 1, then 48.
      {12, 50, {3, 47}, {9, 0}},  // 1, 1, 1; then eight 1s and 39.
      {9, 9, {9}, {0}},
  };
  BuildWithCounter();
  // The cases share one counter, so each has to leave the pile empty and its money at 0 for the
  // next case's figures to hold.
  for (const CollectCase& test : cases) {
    SCOPED_TRACE(std::to_string(test.notes) + " notes, " + std::to_string(test.money) + " money");
    Pay(test.notes, test.money);
    for (size_t action = 0; action < test.gains.size(); ++action) {
      const int32_t before = Money();
      counter->GetMoney(*player);
      EXPECT_EQ(Money() - before, test.gains[action]);
      EXPECT_EQ(counter->Count(), test.left[action]);
      EXPECT_EQ(Record()->MoneyObjCount(), test.left[action]);
      EXPECT_EQ(Record()->Money(), counter->Money());
    }
    EXPECT_EQ(counter->Money(), 0);
    // Lets the collected notes reach the player and return to the pool before the next payment.
    // The largest case has 14 notes, so later payments can be served from those; without the wait
    // more would be created and the final pool count would be higher.
    world.Step(30);
  }
  // Every collected note flew to the player and went back to the pool (payments reuse them).
  EXPECT_EQ(pool->IdleCount(Const::Key::Money), 14u);
}

TEST_F(CounterTest, EveryNoteButTheLastRingsAndVibratesTheLastPlaysPurchase) {
  BuildWithCounter();
  Pay(3, 50);
  // Clears what the payment itself played, so the checks below see only the collection. The
  // recorded vibrations are cleared as well, which the empty check further down depends on.
  StopSounds();
  counter->GetMoney(*player);
  EXPECT_EQ(haptics->Played().size(), 2u);  // The two notes worth 1; the last one does not vibrate.
  EXPECT_TRUE(IsPlaying(Const::Sound::Get_Money));
  EXPECT_TRUE(IsPlaying(Const::Sound::Purchase));

  StopSounds();
  counter->GetMoney(*player);  // An empty pile: nothing happens.
  EXPECT_TRUE(haptics->Played().empty());
  EXPECT_FALSE(IsPlaying(Const::Sound::Purchase));
}

TEST_F(CounterTest, StandingOnTheMoneyPadCollectsThePile) {
  BuildWithCounter();
  counter->Open();
  Pay(14, 20);
  const int32_t before = Money();
  Enter(*moneyPad, PlayerBody());
  // One action would leave nine of the 14 notes, so the pad has to act repeatedly while the player
  // stays on it.
  ASSERT_TRUE(world.StepUntil([this] { return counter->Count() == 0; }, 200));
  EXPECT_EQ(Money() - before, 20);
  Leave(*moneyPad, PlayerBody());
}

TEST_F(CounterTest, TheRecordHoldsAPaymentsMoneyFromTheMomentItIsPaid) {
  BuildWithCounter();
  counter->Open();
  ScriptedCustomer& payer = AddCustomer({0.0f, 0.0f, -3.0f});
  counter->PayMent(5, 40, payer);
  EXPECT_FALSE(counter->IsEndRoutine());
  EXPECT_EQ(Record()->Money(), 40);        // At once, not when the notes are done.
  EXPECT_EQ(Record()->MoneyObjCount(), 1);  // The notes follow as they land on the pile.
  world.Step();
  EXPECT_EQ(Record()->MoneyObjCount(), 2);

  // Two of the five notes have landed, but the record already holds all 40 money. The restored
  // pile thus has 2 notes, and one collection pays 1 + 39.
  Save();  // A pause before the payment is over.
  TearDownStage();
  BuildWithCounter();
  EXPECT_EQ(counter->Money(), 40);
  EXPECT_EQ(counter->Count(), 2);
  const int32_t before = Money();
  counter->GetMoney(*player);
  EXPECT_EQ(Money() - before, 40);
}

struct RestoreCase {
  std::string record;
  bool shown;
  int32_t notes;
  int32_t money;
  bool error;
};

TEST_F(CounterTest, StartRestoresThePileAndShowsTheCounterOnlyWhenOpen) {
  const std::vector<RestoreCase> cases{
      {R"({"datas":[{"money":10,"moneyObjCount":4,"counterType":0,"isOpen":false}]})", false, 4, 10, false},
      {R"({"datas":[{"money":7,"moneyObjCount":2,"counterType":0,"isOpen":true}]})", true, 2, 7, false},
      // An entry of a counter the stage lacks is named and dropped; this counter starts closed.
      {R"({"datas":[{"money":5,"moneyObjCount":2,"counterType":1,"isOpen":true}]})", false, 0, 0, true},
      {R"({"datas":[{"money":-9,"moneyObjCount":-3,"counterType":0,"isOpen":true}]})", true, 0, 0, true},
      {R"({"datas":[{"money":9,"moneyObjCount":2000000000,"counterType":0,"isOpen":true}]})", true,
       MoneyPile::MaxRestoredNotes, 9, true},
  };
  for (const RestoreCase& test : cases) {
    SCOPED_TRACE(test.record);
    // The saved data must be in place before the stage is built, since the counter reads it as it
    // starts.
    prefs->SetInt("IsSaved0", 1);
    prefs->SetString("CounterData0", test.record);
    // The log keeps the errors of earlier cases, so only growth during this build counts.
    const size_t errorsBefore = log.Errors().size();
    BuildWithCounter();
    EXPECT_EQ(counter->parent->ActiveSelf(), test.shown);
    EXPECT_EQ(counter->Count(), test.notes);
    EXPECT_EQ(static_cast<int32_t>(counter->MoneyList().size()), test.notes);
    EXPECT_EQ(counter->Money(), test.money);
    EXPECT_EQ(log.Errors().size() > errorsBefore, test.error);
    ASSERT_NE(Record(), nullptr);
    EXPECT_EQ(Record()->IsOpen(), test.shown);
    TearDownStage();
    prefs->DeleteAll();
  }
}

TEST_F(CounterTest, OpenShowsTheDeskWithAPopAndMarksTheRecordOpen) {
  BuildWithCounter();
  EXPECT_FALSE(counter->parent->ActiveSelf());
  ASSERT_NE(Record(), nullptr);
  EXPECT_FALSE(Record()->IsOpen());
  // The record and the visibility change at once, while the desk starts at scale zero and reaches
  // full size within 0.4 seconds.
  counter->Open();
  EXPECT_TRUE(counter->parent->ActiveSelf());
  EXPECT_TRUE(Record()->IsOpen());
  EXPECT_EQ(counter->GetTransform().LocalScale(), Engine::Vector3::Zero());
  world.StepSeconds(0.4f);
  EXPECT_TRUE(Engine::Vector3::Approximately(counter->GetTransform().LocalScale(), Engine::Vector3::One()));
}

}  // namespace
}  // namespace Tavrin::Testing
