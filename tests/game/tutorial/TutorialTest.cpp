/*
 * Plays the tutorial from its first point to its end on a stage made by TutorialFixture, then
 * restarts, skips and damages its saved progress. Build returns with the first point already
 * presented; a test then fulfils that point, usually by moving the player, and StepPast steps
 * until the index has moved on. Restart saves and builds anew, so the saved index is what carries
 * progress between two stages. The fixture's TearDown fails a test that logged an error, unless
 * expectErrors is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/tutorial/TutorialFixture.h"

namespace Tavrin::Testing {
namespace {

using Engine::Vector3;

class TutorialTest : public TutorialFixture {
 protected:
  /// Far from the player (who starts at -30, 0, -30) so nothing completes by accident.
  static std::vector<TutorialPointLayout> ThreeMoves() {
    // The points lie about 14 m or 20 m apart with a reach of 1 m, so standing on one never
    // completes another.
    return {Point(TutorialType::Move, {10.0f, 0.0f, 0.0f}, "Walk to the shelf", 1.0f),
            Point(TutorialType::Move, {0.0f, 0.0f, 10.0f}, "Walk to the table", 1.0f),
            Point(TutorialType::Move, {-10.0f, 0.0f, 0.0f}, "Walk to the counter", 1.0f)};
  }
};

// Build sets a camera glide of 0.5 s and steps only a few frames past the end of initialisation,
// so the first checks fall within the glide and the 3 s further down lie well beyond it.
TEST_F(TutorialTest, FreshStorePresentsTheFirstPointAndWaits) {
  Build(ThreeMoves());
  EXPECT_FALSE(tutorial->IsEndTuto());
  EXPECT_EQ(tutorial->CurIndex(), 0);
  EXPECT_TRUE(tutorial->IsWaiting());
  EXPECT_TRUE(TextOpen());
  EXPECT_EQ(ShownText(), "Walk to the shelf");
  EXPECT_FALSE(joyStick->canUseJoystick) << "the joystick waits for the camera to arrive";
  EXPECT_TRUE(mapArrow->GetGameObject().ActiveSelf());
  // The arrow takes x and z from the point, but its height of 3 comes from the layout's
  // arrowYPosition, not from the point's own y of 0.
  const Vector3 arrowAt = mapArrow->GetTransform().Position();
  EXPECT_FLOAT_EQ(arrowAt.x, 10.0f);
  EXPECT_FLOAT_EQ(arrowAt.y, 3.0f);
  EXPECT_FLOAT_EQ(arrowAt.z, 0.0f);
  ASSERT_NE(playerArrow, nullptr);
  EXPECT_TRUE(playerArrow->GetGameObject().ActiveSelf());
  EXPECT_EQ(playerArrow->Target(), tutorial->GetCurPoint());

  // The camera's glide ends and gives the joystick back; the point is still not done.
  world.StepSeconds(3.0f);
  EXPECT_TRUE(joyStick->canUseJoystick);
  EXPECT_EQ(tutorial->CurIndex(), 0);
}

TEST_F(TutorialTest, MovePointComparesTheSquaredDistance) {
  // distance 4 is a reach of 2 m: 2.1 m away is not there yet, even though 2.1 < 4.
  Build({Point(TutorialType::Move, {10.0f, 0.0f, 0.0f}, "Walk", 4.0f), ThreeMoves()[1]});
  PutPlayerAt({12.1f, 0.0f, 0.0f});
  // Longer than the 2 s pause plus the hide animations, so a point wrongly taken as done would
  // have moved the index by now.
  world.StepSeconds(Delay + 1.0f);
  EXPECT_EQ(tutorial->CurIndex(), 0);
  // 1.9 m away: 1.9 squared is 3.61, below 4, while 2.1 squared is 4.41.
  PutPlayerAt({11.9f, 0.0f, 0.0f});
  EXPECT_TRUE(StepPast(0));
  EXPECT_EQ(ShownText(), "Walk to the table");
}

// The player is never moved here: these two point types look at the hands, not at the distance.
TEST_F(TutorialTest, HandPointsCompleteOnTheHandsState) {
  // Give is done at once with empty hands; OnHand waits for full hands.
  Build({Point(TutorialType::Give, {10.0f, 0.0f, 0.0f}, "Hand them over"),
         Point(TutorialType::OnHand, {0.0f, 0.0f, 10.0f}, "Fill your hands"), ThreeMoves()[2]});
  EXPECT_TRUE(TextOpen()) << "the text shows before the empty hands complete the point";
  ASSERT_TRUE(StepPast(0));
  EXPECT_EQ(ShownText(), "Fill your hands");
  world.StepSeconds(Delay + 1.0f);
  EXPECT_EQ(tutorial->CurIndex(), 1);
  while (!player->IsFull()) player->AddOnHand(MakeItem(ChocoType::Dulcett));
  EXPECT_TRUE(StepPast(1));
}

TEST_F(TutorialTest, PauseFollowsEveryPointButACoinPlace) {
  struct Case {
    TutorialType type;
    bool pauses;
  };
  for (const Case& c : {Case{TutorialType::Coinplace, false}, Case{TutorialType::Give, true}}) {
    SCOPED_TRACE(std::string(ToString(c.type)));
    Build({Point(c.type, {4.0f, 0.0f, 4.0f}, "First"), ThreeMoves()[1]});
    if (c.type == TutorialType::Coinplace) coinPlace->GetGameObject().SetActive(false);  // paid off
    // Arrow and text hide well within one second; the pause is two.
    world.StepSeconds(1.0f);
    // Without a pause the second point may already have started the arrow again, so a running
    // animation is accepted once the index is 1. The text check below allows the second point's
    // text for the same reason.
    EXPECT_TRUE(mapArrow->IsEndAni() || tutorial->CurIndex() == 1);
    EXPECT_FALSE(TextOpen() && ShownText() == "First");
    // After 1 s the Give point is still in its 2 s pause at index 0, while the coin place has gone
    // straight on to index 1.
    EXPECT_EQ(tutorial->CurIndex(), c.pauses ? 0 : 1);
    EXPECT_TRUE(StepPast(0, Delay + 0.5f));
    // The next case builds in the same world, so the old stage has to go first. There is no Save()
    // as in Restart, since that case counts on starting at index 0.
    TearDownStage();
  }
}

TEST_F(TutorialTest, TextClosedEarlyIsNotWaitedFor) {
  Build({Point(TutorialType::Move, {10.0f, 0.0f, 0.0f}, "Walk"), ThreeMoves()[1]});
  // The step to the next point normally includes hiding this text. With the popup already closed,
  // the tutorial must not wait for a hide that will never come.
  popups->ClosePopup(Const::Popup::TutoText);
  ASSERT_FALSE(TextOpen());
  PutPlayerAt({10.0f, 0.0f, 0.0f});
  EXPECT_TRUE(StepPast(0));
  EXPECT_EQ(ShownText(), "Walk to the table");
}

TEST_F(TutorialTest, QuittingAfterTheSecondPointResumesAtTheThird) {
  const std::vector<TutorialPointLayout> points = ThreeMoves();
  Build(points);
  for (int32_t i = 0; i < 2; ++i) {
    PutPlayerAt(points[static_cast<size_t>(i)].position);
    ASSERT_TRUE(StepPast(i));
  }
  // Read before Restart calls Save(), so the tutorial itself must have recorded each finished
  // point.
  EXPECT_EQ(SavedIndex(), 2);
  // Build points the fixture's members at the new stage, so nothing taken from the old one may be
  // used after this line.
  Restart(points);
  EXPECT_EQ(tutorial->CurIndex(), 2);
  EXPECT_EQ(ShownText(), "Walk to the counter");
  EXPECT_EQ(playerArrow->Target(), tutorial->GetCurPoint());
  const Vector3 arrowAt = mapArrow->GetTransform().Position();
  EXPECT_FLOAT_EQ(arrowAt.x, -10.0f);
}

TEST_F(TutorialTest, LastPointEndsTheTutorialAndHidesBothArrows) {
  const std::vector<TutorialPointLayout> points = ThreeMoves();
  Build(points);
  for (int32_t i = 0; i < 3; ++i) {
    PutPlayerAt(points[static_cast<size_t>(i)].position);
    ASSERT_TRUE(StepPast(i));
    // After the last point there is no next target to follow, so the comparison stops at the
    // second.
    if (i < 2) {
      EXPECT_EQ(playerArrow->Target(), tutorial->GetCurPoint()) << "the player's arrow follows point " << i + 1;
    }
  }
  EXPECT_TRUE(tutorial->IsEndTuto());
  EXPECT_FALSE(tutorial->IsWaiting());
  // The index after the last point equals the number of points, and that value marks a finished
  // tutorial.
  EXPECT_EQ(SavedIndex(), 3);
  EXPECT_FALSE(mapArrow->GetGameObject().ActiveSelf());
  EXPECT_FALSE(playerArrow->GetGameObject().ActiveSelf());
  EXPECT_FALSE(TextOpen());
  // Past the end the current point stays the last one instead of becoming null.
  EXPECT_EQ(tutorial->GetCurPoint(), tutorial->pointDataList.back().Point());
}

TEST_F(TutorialTest, FinishedTutorialShowsNothingAndLeavesTheJoystick) {
  const std::vector<TutorialPointLayout> points = ThreeMoves();
  Build(points);
  // Index 3 is written by hand, so the restart meets a finished tutorial without any point having
  // been played.
  global->GetTutorialData().UpdateCurIndex(3);
  Restart(points);
  EXPECT_TRUE(tutorial->IsEndTuto());
  EXPECT_FALSE(tutorial->IsWaiting());
  EXPECT_FALSE(TextOpen());
  // Free right after Build, where an unfinished tutorial still holds it for the camera glide.
  EXPECT_TRUE(joyStick->canUseJoystick);
  EXPECT_FALSE(mapArrow->GetGameObject().ActiveSelf());
  EXPECT_FALSE(playerArrow->GetGameObject().ActiveSelf());
}

TEST_F(TutorialTest, IgnoredTutorialIsOverForThisRunOnly) {
  Build(ThreeMoves(), /*ignore=*/true);
  EXPECT_TRUE(tutorial->IsEndTuto());
  EXPECT_EQ(tutorial->CurIndex(), TutorialManager::IgnoredIndex);
  // If the skip index were saved, a later run without the ignore flag would find the tutorial
  // finished too.
  EXPECT_EQ(SavedIndex(), 0) << "the skip index is not written back";
  EXPECT_EQ(tutorial->GetCurPoint(), tutorial->pointDataList.back().Point()) << "past the end: the last point";
  EXPECT_FALSE(TextOpen());
}

TEST_F(TutorialTest, NegativeSavedIndexStartsAtTheFirstPoint) {
  const std::vector<TutorialPointLayout> points = ThreeMoves();
  Build(points);
  global->GetTutorialData().UpdateCurIndex(-4);
  // The bad index is meant to log an error, which TearDown would otherwise report as a failure.
  expectErrors = true;
  Restart(points);
  EXPECT_TRUE(log.HasError("tutorial index -4"));
  EXPECT_EQ(tutorial->CurIndex(), 0);
  EXPECT_EQ(ShownText(), "Walk to the shelf");
}

TEST_F(TutorialTest, CallbackMayClearItselfWhileRunning) {
  const std::vector<TutorialPointLayout> points = ThreeMoves();
  Build({points[0], points[1]});
  int calls = 0;
  tutorial->SetWaitCallBack([this, &calls] {
    // Counted before the clearing, because ClearCallback may destroy this lambda together with its
    // captures.
    ++calls;
    tutorial->ClearCallback();
  });
  PutPlayerAt(points[0].position);
  ASSERT_TRUE(StepPast(0));
  PutPlayerAt(points[1].position);
  ASSERT_TRUE(StepPast(1));
  // Two points were completed but only one call arrived, so a cleared callback stays cleared.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Tavrin::Testing
