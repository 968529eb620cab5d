/*
 * Drives a player in a small test world and checks its walking, its hands and its cart. Input goes
 * in as pointer events through the steering world or as key states, and a world step turns it into
 * a velocity read from the player's rigid body. Carried items go straight into the hands with no
 * shelf involved, so counts, slots and the next free place can be checked right after each change.
 * The balance configuration is shared by the whole fixture, and the tests that need other values
 * edit it before the player is built.
 */
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/floor/Cart.h"
#include "game/player/CameraRigBuilder.h"
#include "game/player/PlayerBuilder.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/LogCapture.h"

namespace Tavrin::Testing {
namespace {

using Engine::Vector3;

class PlayerControllerTest : public ::testing::Test {
 protected:
  // Builds the player in the active scene and runs one step, so its start has passed before a test
  // reads it. Changes to the configuration belong before this call: the bundle size, for one, is
  // checked at start.
  PlayerController& Build(PlayerLook look = {}) {
    player = &BuildPlayer(world.ActiveScene(), look);
    world.Step();
    return *player;
  }
  Vector3 Velocity() const { return player->rigid->Velocity(); }
  InteractionObjectBase& Give(ChocoType kind) {
    InteractionObjectBase& item = MakeItem(world, kind);
    player->AddOnHand(item);
    return item;
  }

  // The order matters, as members are built from top to bottom and destroyed in reverse: the
  // configuration is installed before the world exists and removed after it is gone, and the
  // steering world needs a finished world to create its objects in.
  ScopedConfig config;
  Engine::Testing::TestWorld world;
  SteeringWorld steering{world};
  PlayerController* player = nullptr;
};

// One drag length and the speed it must give. A pull of 35 pixels is strength 0.5, so with the
// axis on the speed is 0.5 * 200 * 0.02 = 2; with it off the strength is ignored and the result is
// 1 * 200 * 0.02 = 4.
struct SpeedCase {
  const char* name;
  bool useAxis;
  float dragPixels;
  float expectedSpeed;  ///< [m/s] at speed 200 and a 0.02 s step.
  // GoogleTest finds this overload by argument-dependent lookup and shows the case's name in
  // failure messages instead of the raw bytes of the struct.
  friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerSpeedTest : public PlayerControllerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PlayerSpeedTest, VelocityIsHeadingTimesStrengthTimesSpeedTimesStep) {
  const SpeedCase& c = GetParam();
  config->isUseAxis = c.useAxis;
  Build();
  steering.Down(300.0f, 300.0f);
  // The drag is purely horizontal, so the whole speed must show up in x and nothing in z.
  steering.Drag(300.0f + c.dragPixels, 300.0f);
  world.Step();
  EXPECT_TRUE(player->IsMoveAnimation());
  EXPECT_NEAR(Velocity().x, c.expectedSpeed, 1e-4f);
  EXPECT_NEAR(Velocity().z, 0.0f, 1e-4f);
}

// The 140 pixel case guards the cap: it is four times the half-strength pull, yet the speed stays
// at 4 rather than growing to 8.
INSTANTIATE_TEST_SUITE_P(Strengths, PlayerSpeedTest,
                         ::testing::Values(SpeedCase{"HalfStrengthWithAxis", true, 35.0f, 2.0f},
                                           SpeedCase{"HalfStrengthWithoutAxis", false, 35.0f, 4.0f},
                                           SpeedCase{"FullStrengthWithAxis", true, 140.0f, 4.0f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, ScreenUpWalksAlongTheStageCamerasView) {
  BuildCameraRig(world.ActiveScene(), nullptr);
  Build();
  steering.Down(300.0f, 300.0f);
  steering.Drag(300.0f, 400.0f);
  world.Step();
  // The camera looks down with pitch 45 and yaw 45: up on the screen is away from it on the floor.
  const Vector3 heading = Velocity().Normalized();
  // A heading of length 1 turned by 45 degrees has the parts sin 45 and cos 45, both sqrt(0.5),
  // about 0.707.
  EXPECT_NEAR(heading.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(heading.z, std::sqrt(0.5f), 1e-4f);
  // The velocity takes the new heading in one step, but the body gets 30 steps to turn. A dot
  // product above 0.99 leaves about 8 degrees of difference.
  world.Step(30);
  EXPECT_GT(Vector3::Dot(player->GetTransform().Forward(), heading), 0.99f);
}

// A popup (a toast, an office) stops the player where it stands: it does not slide on under it.
TEST_F(PlayerControllerTest, APopupStopsTheWalkTheTutorialTextDoesNotAndHidingTheJoystickStops) {
  // The popups exist before the player is built, so they are there from its first step on.
  PopupController& popups = MakePopups(world);
  Build();
  steering.Down(300.0f, 300.0f);
  // Half strength, which is a speed of 2: well above the limit of 1 used below to tell walking
  // from standing.
  steering.Drag(335.0f, 300.0f);
  world.Step();
  ASSERT_GT(Velocity().x, 1.0f);

  popups.OpenPopup(Const::Popup::TutoText);
  world.Step();
  EXPECT_TRUE(player->IsMoveAnimation());  // The tutorial text does not hold the player.
  EXPECT_GT(Velocity().x, 1.0f);

  popups.ClosePopup(Const::Popup::TutoText);
  popups.OpenPopup(Const::Popup::UpgradePlayer);
  world.Step();
  EXPECT_FALSE(player->IsMoveAnimation());
  EXPECT_EQ(Velocity(), Vector3::Zero());
  // The position is checked besides the velocity: at the former speed of 2, half a second of
  // sliding would move the player by about 1 m.
  const Vector3 stopped = player->GetTransform().Position();
  world.StepSeconds(0.5f);
  EXPECT_LT((player->GetTransform().Position() - stopped).Magnitude(), 1e-4f) << "the player slid under the popup";

  popups.ClosePopup(Const::Popup::UpgradePlayer);
  world.Step();
  EXPECT_GT(Velocity().x, 1.0f);  // The finger still holds the joystick: the walk goes on.

  steering.Drag(300.0f, 300.0f);  // Back to the joystick's middle.
  world.Step();
  EXPECT_FALSE(player->IsMoveAnimation());
  EXPECT_EQ(Velocity(), Vector3::Zero());

  steering.Up(300.0f, 300.0f);
  world.Step();
  EXPECT_FALSE(player->IsMoveAnimation());
  EXPECT_EQ(Velocity(), Vector3::Zero());
}

// No pointer event is sent here. A held key counts as strength 1, giving 200 * 0.02 = 4, the same
// as the capped joystick pull.
TEST_F(PlayerControllerTest, KeysWalkThePlayerLikeAFullyPulledJoystick) {
  Build();
  world.App().GetInput().SetKey(Engine::KeyCode::RightArrow, true);
  world.Step(2);
  EXPECT_NEAR(Velocity().x, 4.0f, 1e-4f);
  world.App().GetInput().SetKey(Engine::KeyCode::RightArrow, false);
  world.Step(2);
  EXPECT_EQ(Velocity(), Vector3::Zero());
}

// The capacity is 5, so four items leave the badge hidden and the fifth shows it at once, without
// a step. Its scale peaks near 2 after 0.16 s and has settled at 1 after 0.48 s; the peak gets the
// wider tolerance because the scale is still moving there.
TEST_F(PlayerControllerTest, TheBadgePopsWhenFullAndHidesAfterARemoval) {
  Build();
  for (int i = 0; i < 4; ++i) Give(ChocoType::Dulcett);
  EXPECT_FALSE(player->IsFull());
  EXPECT_FALSE(player->maxObject->ActiveSelf());

  Give(ChocoType::Dulcett);
  EXPECT_TRUE(player->IsFull());
  ASSERT_TRUE(player->maxObject->ActiveSelf());
  world.StepSeconds(0.16f);
  EXPECT_NEAR(player->maxObject->GetTransform().LocalScale().x, 2.0f, 0.05f);
  world.StepSeconds(0.32f);
  EXPECT_NEAR(player->maxObject->GetTransform().LocalScale().x, 1.0f, 1e-3f);

  ASSERT_NE(player->RemoveOnHand(ChocoType::Dulcett), nullptr);
  EXPECT_FALSE(player->IsFull());
  EXPECT_FALSE(player->maxObject->ActiveSelf());
}

TEST_F(PlayerControllerTest, TrashMarksTheHandsUntilTheLastItemLeaves) {
  Build();
  Give(ChocoType::Trash);
  Give(ChocoType::Trash);
  EXPECT_TRUE(player->OnHandTrash());
  // The trash flag changes with the item, but the animation value follows at the next step, so it
  // is still 0 here.
  EXPECT_FLOAT_EQ(player->AniFloat(), 0.0f);
  world.Step();
  EXPECT_FLOAT_EQ(player->AniFloat(), 1.0f);

  ASSERT_NE(player->RemoveOnHand(), nullptr);
  EXPECT_TRUE(player->OnHandTrash());
  ASSERT_NE(player->RemoveOnHand(), nullptr);
  EXPECT_FALSE(player->OnHandTrash());
  // Taking from empty hands gives null, which is how a caller learns that nothing was left.
  EXPECT_EQ(player->RemoveOnHand(), nullptr);
  world.Step();
  EXPECT_FLOAT_EQ(player->AniFloat(), 0.0f);
}

// The stack allows 10 items but the hands have 2 slots, so the second item already makes them
// full: there is no next place and no slot to offer. With the cart out the slots no longer limit,
// and four items stay below the 10.
TEST_F(PlayerControllerTest, HandsWithoutAFreeSlotCountAsFullButTheCartStillTakesItems) {
  config->playerDefaultStack = 10;
  PlayerLook look;
  look.handSlotCount = 2;
  Build(look);
  player->Cart()->Init(0);
  ASSERT_NE(player->GetTargetTrans(ChocoType::Dulcett), nullptr);
  Give(ChocoType::Dulcett);
  Give(ChocoType::Dulcett);
  EXPECT_TRUE(player->IsFull());
  EXPECT_EQ(player->GetTargetTrans(ChocoType::Dulcett), nullptr);
  EXPECT_EQ(player->OnHand(), nullptr);

  // Both items must leave first, since the cart does not come out while something is carried in
  // the hands.
  player->RemoveOnHand();
  player->RemoveOnHand();
  player->CartOnOff(true);
  for (int i = 0; i < 4; ++i) Give(ChocoType::Dulcett);
  EXPECT_FALSE(player->IsFull());
  EXPECT_NE(player->GetCurCartTrans(ChocoType::Dulcett), nullptr);
}

TEST_F(PlayerControllerTest, NextPlacesFollowTheSlotAndBundleCounts) {
  Build();
  player->Cart()->Init(0);
  const OnHandObject& firstSlot = *player->onHandObjectTrans[0];
  EXPECT_EQ(player->GetTargetTrans(ChocoType::Dulcett), firstSlot.standardObjectTrans.Get());
  Give(ChocoType::MiniChoco_Glimms);  // Bundle size 3: the first slot fills place 1 next.
  EXPECT_EQ(player->GetTargetTrans(ChocoType::MiniChoco_Glimms), firstSlot.miniTrans->GetMiniTrans(1));
  Give(ChocoType::MiniChoco_Glimms);
  Give(ChocoType::MiniChoco_Glimms);
  // Three small pieces complete the bundle in slot 0, so the next one starts slot 1 at place 0.
  const OnHandObject& secondSlot = *player->onHandObjectTrans[1];
  EXPECT_EQ(player->GetTargetTrans(ChocoType::MiniChoco_Glimms), secondSlot.miniTrans->GetMiniTrans(0));
  // The finished bundle counts as one carried item and takes cart place 0, which makes place 1 the
  // next.
  EXPECT_EQ(player->GetCurCartTrans(ChocoType::Dulcett), player->Cart()->CurLevel()->GetTargetTrans(1));
}

TEST_F(PlayerControllerTest, ABundleSizeBelowOneIsReportedAtStartAndCarriesSingly) {
  config->bundleCount = 0;
  // Capturing starts before the player is built, because the bad bundle size is reported during
  // its start.
  Engine::Testing::LogCapture log;
  Build();
  EXPECT_EQ(log.Errors().size(), 1u);
  // The size 0 is treated as 1: a single piece is a whole bundle, counts as one item, and the next
  // piece goes to slot 1.
  Give(ChocoType::MiniChoco_Brola);
  EXPECT_EQ(player->GetOnHandCount(), 1);
  EXPECT_EQ(player->GetTargetTrans(ChocoType::MiniChoco_Brola),
            player->onHandObjectTrans[1]->miniTrans->GetMiniTrans(0));
}

TEST_F(PlayerControllerTest, TheCartComesOutOnlyWhenEmptyAndGoesAwayOnceNothingIsLeft) {
  Build();
  Give(ChocoType::Dulcett);
  player->CartOnOff(true);
  EXPECT_FALSE(player->IsCartShown());  // Carrying in the hands: no cart.
  player->RemoveOnHand();

  player->CartOnOff(true);
  ASSERT_TRUE(player->IsCartShown());
  world.StepSeconds(0.32f);
  EXPECT_NEAR(player->Cart()->GetTransform().LocalScale().x, 1.6f, 1e-3f);

  Give(ChocoType::Dulcett);
  Give(ChocoType::Dulcett);
  player->RemoveOnHand();
  // This wait is as long as the shrink, so a cart that had wrongly begun to go away would be
  // hidden by now.
  world.StepSeconds(0.32f);
  EXPECT_TRUE(player->IsCartShown());  // One item still carried.
  player->RemoveOnHand();
  EXPECT_TRUE(player->IsCartShown());  // Hidden when its shrink ends.
  world.StepSeconds(0.32f);
  EXPECT_FALSE(player->IsCartShown());
}

// Speed is 200 + 2 * 25 = 250 and the stack is 5 + 3 * 2 = 11. The hands' own limit must move
// along with the stat, or the player would still stop at 5.
TEST_F(PlayerControllerTest, LevelsRaiseSpeedAndCapacityByTheirFormulas) {
  Build();
  EXPECT_FLOAT_EQ(player->Stat().Speed(), 200.0f);
  EXPECT_EQ(player->Stat().Stack(), 5);
  player->LevelUpMoveSpeed(2);
  player->LevelUpCapacity(3);
  EXPECT_FLOAT_EQ(player->Stat().Speed(), 250.0f);
  EXPECT_EQ(player->Stat().Stack(), 11);
  EXPECT_EQ(player->OnHandObjectList().MaxCount(), 11);
}

}  // namespace
}  // namespace Tavrin::Testing
