/*
 * Runs the cafe's machines frame by frame, from chocolates in the input storage to cups in the cup
 * storage, and tests the pads that feed the input and hand out cups. A machine loads up to one
 * chocolate per slot, makes one cup for each and waits when the cup storage is full. The tests set
 * the number of cup places to bring that wait about. They then follow the machines' state, the
 * storages and the saved record, whose counts have to agree even while chocolates are inside a
 * machine.
 */
#include "game/cafe/CafeMachine.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/flow/StoreCensus.h"
#include "game/player/PlayerController.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/cafe/StationWorld.h"

namespace Tavrin::Testing {
namespace {

class CafeMachineTest : public StationWorld {
 protected:
  /// The cafe built and the station shown, with count chocolates in the input storage.
  void BuildWithChocolates(int32_t count, int32_t cupRoom = 6) {
    // Set before the cafe is built so that the cup storage gets this many places; a count of 1
    // makes a machine wait after its first cup.
    cupPlaces = cupRoom;
    BuildCafe();
    station->GetGameObject().SetActive(true);
    for (int32_t i = 0; i < count; ++i) input->PushObject(&MakeItem(ChocoType::Dulcett));
  }
  /// Gives machine 0 a model whose opening clip fires the make event (when withEvent) and a liquid
  /// with one 0.4 s step per slot.
  void Animate(bool withEvent) {
    auto model = std::make_shared<Engine::AnimatorController>("Machine");
    model->AddState({"Idle", 1.0f, true});
    Engine::AnimatorState open{"Open", 0.3f, false};
    // The event time is a fraction of the clip, so 0.5 of the 0.3 s clip fires at 0.15 s.
    if (withEvent) open.events.push_back({0.5f, std::string(CafeMachine::MakeEventName)});
    model->AddState(open);
    model->AddState({"Make", 0.2f, false});
    auto liquid = std::make_shared<Engine::AnimatorController>("Liquid");
    liquid->AddState({"Empty", 1.0f, true});
    CafeMachine& machine = *machines[0];
    // These keys have to match the state names added to the model above.
    machine.machineAnimationKey = {"Idle", "Make", "Open"};
    for (int32_t k = 0; k < LiquidSlots; ++k) {
      liquid->AddState({"Step" + std::to_string(k), 0.4f, false});
      // One state per slot, in slot order, so each cup waits for a step of its own.
      machine.liquidAnimationKey.animationStepList.push_back("Step" + std::to_string(k));
    }
    machine.machineAnimator = AnimatedChild(machine, "Model", model);
    machine.liquidAnimator = AnimatedChild(machine, "Liquid", liquid);
  }
  AnimationPlayer& AnimatedChild(CafeMachine& machine, const std::string& name,
                                 std::shared_ptr<const Engine::AnimatorController> controller) {
    // Construction is held open so that the animator has its controller and the player is attached
    // before either is first enabled.
    world.App().BeginConstruction();
    Engine::GameObject& object = world.Create(name, &machine.GetTransform());
    object.AddComponent<Engine::Animator>().SetController(std::move(controller));
    AnimationPlayer& player = object.AddComponent<AnimationPlayer>();
    world.App().EndConstruction();
    return player;
  }
  std::string Label(int32_t machine) const { return machines[machine]->countText->GetText(); }
};

TEST_F(CafeMachineTest, StaysIdleWhileThePlayerIsOnTheFeedingPad) {
  BuildWithChocolates(3);
  Enter(*feed, PlayerBody());
  ASSERT_TRUE(feed->IsOn());
  // Two seconds would be plenty to start a run with chocolates waiting, so staying idle is due to
  // the player on the pad.
  world.StepSeconds(2.0f);
  EXPECT_FALSE(machines[0]->IsProcessing());
  EXPECT_EQ(input->GetObjectCount(), 3);
  Leave(*feed, PlayerBody());
  world.Step();
  EXPECT_TRUE(machines[0]->IsProcessing());
}

TEST_F(CafeMachineTest, ARunTakesOneChocolatePerSlotAndMakesOneCupEach) {
  // With four slots this is six chocolates: the first run takes four and leaves two, and a second
  // run turns those into cups five and six.
  BuildWithChocolates(LiquidSlots + 2);
  ASSERT_TRUE(world.StepUntil([this] { return machines[0]->IsProcessing(); }, 5));
  EXPECT_EQ(Label(0), "4/4");
  ASSERT_TRUE(world.StepUntil([this] { return !machines[0]->IsProcessing(); }, 500));
  EXPECT_EQ(cups->GetObjectCount(), LiquidSlots);
  EXPECT_EQ(input->GetObjectCount(), 2);
  EXPECT_EQ(Label(0), "0/4");
  EXPECT_EQ(Record().HotChocoStorageCount(), LiquidSlots);
  EXPECT_EQ(Record().CafeMachineStorageCount(), 2);
  EXPECT_FALSE(machines[1]->IsProcessing());  // Level 0: machine 1 never takes a turn.
  // The input is already empty once the second run has loaded, so the machine must also have
  // finished before the cups are counted.
  ASSERT_TRUE(world.StepUntil([this] { return input->GetObjectCount() == 0 && !machines[0]->IsProcessing(); }, 500));
  EXPECT_EQ(cups->GetObjectCount(), LiquidSlots + 2);
}

/// The machine is built inactive here so that its start binds the animators given to it.
class AnimatedMachineTest : public CafeMachineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AnimatedMachineTest, CupsFollowTheLiquidStepsStartedByTheOpeningClip) {
  const bool withEvent = GetParam();
  cupPlaces = 6;
  BuildCafe();
  Animate(withEvent);
  for (int32_t i = 0; i < 2; ++i) input->PushObject(&MakeItem(ChocoType::Dulcett));
  station->GetGameObject().SetActive(true);
  // 0.1 s delay, the lid (event at 0.15 s), then two 0.4 s liquid steps.
  world.StepSeconds(0.6f);
  // The first cup is due at 0.1 + 0.15 + 0.4 = 0.65 s, just after this check.
  EXPECT_EQ(cups->GetObjectCount(), 0);
  world.StepSeconds(2.0f);
  // With the event the second cup follows at about 1.05 s, well within the 2.6 s that have passed.
  EXPECT_EQ(cups->GetObjectCount(), withEvent ? 2 : 0);  // Without the event the liquid never rises.
  EXPECT_EQ(machines[0]->IsProcessing(), !withEvent);
}

// Runs the test once with and once without the make event, and names each run after its case.
INSTANTIATE_TEST_SUITE_P(MakeEvent, AnimatedMachineTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TheClipHasTheEvent" : "TheClipLacksTheEvent"; });

TEST_F(CafeMachineTest, WaitsOnAFullCupStorageUntilACupIsTaken) {
  BuildWithChocolates(2, 1);
  ASSERT_TRUE(world.StepUntil([this] { return cups->GetObjectCount() == 1; }, 500));
  // A long wait shows that the machine keeps the second chocolate loaded and neither overfills the
  // storage nor ends its run.
  world.StepSeconds(2.0f);
  EXPECT_TRUE(machines[0]->IsProcessing());
  EXPECT_EQ(machines[0]->CurStepIndex(), 0);
  EXPECT_EQ(cups->GetObjectCount(), 1);
  // Taking the cup frees the one place, which lets the last cup be made and the run end.
  ASSERT_NE(cups->PopObject(), nullptr);
  ASSERT_TRUE(world.StepUntil([this] { return !machines[0]->IsProcessing(); }, 100));
  EXPECT_EQ(cups->GetObjectCount(), 1);
}

TEST_F(CafeMachineTest, AtLevelOneTheMachinesTakeTurns) {
  // One cup place: machine 0 waits with its chocolates loaded while machine 1 takes the rest.
  BuildWithChocolates(LiquidSlots + 3, 1);
  // The second machine takes turns from level 1 on.
  cafe->MachineLevelUp();
  ASSERT_TRUE(world.StepUntil([this] { return machines[0]->IsProcessing(); }, 5));
  ASSERT_TRUE(world.StepUntil([this] { return machines[1]->IsProcessing(); }, 200));
  EXPECT_TRUE(machines[0]->IsProcessing());
  // Seven chocolates in all: machine 0 loaded four, so three are left for machine 1.
  EXPECT_EQ(Label(1), "3/4");
  int32_t taken = 0;
  for (int32_t frame = 0; frame < 2000 && (machines[0]->IsProcessing() || machines[1]->IsProcessing()); ++frame) {
    // Plays the customer by emptying the single place whenever it is full, since otherwise both
    // machines would wait until the frame limit. The tally then has to reach seven, so no
    // chocolate was lost or turned into two cups.
    if (cups->IsFull() && cups->PopObject()) ++taken;
    world.Step();
  }
  EXPECT_FALSE(machines[0]->IsProcessing() || machines[1]->IsProcessing());
  EXPECT_EQ(taken + cups->GetObjectCount(), LiquidSlots + 3);
  EXPECT_EQ(input->GetObjectCount(), 0);
}

TEST_F(CafeMachineTest, TwoMachinesWakingForOneFreeCupPlaceMakeOnlyTheCupThatFits) {
  // Both machines loaded and waiting on a one-place cup storage: each cup taken wakes both.
  BuildWithChocolates(2 * LiquidSlots, 1);
  cafe->MachineLevelUp();
  ASSERT_TRUE(world.StepUntil([this] { return machines[0]->IsProcessing() && machines[1]->IsProcessing(); }, 300));
  int32_t taken = 0;
  for (int32_t frame = 0; frame < 3000 && (machines[0]->IsProcessing() || machines[1]->IsProcessing()); ++frame) {
    if (InteractionObjectBase* cup = cups->IsFull() ? cups->PopObject() : nullptr) {
      ++taken;
      // A taken cup goes back to the pool at once, so that it is not left loose in the world when
      // the census below looks for misplaced cups.
      ManagerTable::ObjectPool()->DestroyObject(ObjectPool::KeyOf(cup->GetGameObject().Name()), cup->GetGameObject());
    }
    world.Step();
    // The census is taken after each frame because a surplus cup could be gone again by the end,
    // where the final count alone would not show it.
    const StoreCensusReport report = StoreCensus(world.App()).Take();
    for (const CensusItemFault& fault : report.items) {
      ASSERT_NE(fault.kind, ChocoType::HotChocoCup) << "frame " << frame << ": " << report.Describe();
    }
  }
  EXPECT_EQ(taken + cups->GetObjectCount(), 2 * LiquidSlots);
}

TEST_F(CafeMachineTest, ChocolatesInARunningMachineAreSavedUntilTheirCupsAreMade) {
  BuildWithChocolates(3, 1);
  ASSERT_TRUE(world.StepUntil([this] { return machines[0]->IsProcessing() && input->GetObjectCount() == 0; }, 300));
  // The input is empty here, yet the record still counts three, because loaded chocolates belong
  // to the machine's stock until their cups exist.
  EXPECT_EQ(Record().CafeMachineStorageCount(), 3);  // Loaded, no cup made yet.
  ASSERT_TRUE(world.StepUntil([this] { return cups->IsFull(); }, 300));
  world.StepSeconds(1.0f);
  EXPECT_EQ(Record().CafeMachineStorageCount(), 2);  // One cup made, two to come.
  Restart();
  // The two chocolates still loaded come back in the input storage, so with the finished cup the
  // restart accounts for the original three.
  EXPECT_EQ(input->GetObjectCount(), 2);
  EXPECT_EQ(cups->GetObjectCount(), 1);
}

TEST_F(CafeMachineTest, TheFeedingPadStacksThePlayersChocolatesIntoTheInput) {
  BuildWithChocolates(0);
  player->AddOnHand(MakeItem(ChocoType::Dulcett));
  player->AddOnHand(MakeItem(ChocoType::Dulcett));
  Enter(*feed, PlayerBody());
  // Each invocation moves one chocolate from the player's hand to the input.
  feed->OnInvoke();
  feed->OnInvoke();
  feed->OnInvoke();  // Nothing left to give.
  EXPECT_EQ(input->GetObjectCount(), 2);
  EXPECT_EQ(player->GetOnHandCount(), 0);
  EXPECT_TRUE(IsPlaying(Const::Sound::Drop));
}

TEST_F(CafeMachineTest, ThePickUpPadServesOnlyPlayersWithRoomAndNoTrash) {
  BuildWithChocolates(0);
  for (int32_t i = 0; i < 2; ++i) cups->PushObject(&MakeItem(ChocoType::HotChocoCup));
  Enter(*pick, PlayerBody());
  pick->OnInvoke();
  EXPECT_EQ(cups->GetObjectCount(), 1);
  ASSERT_EQ(player->GetOnHandCount(), 1);
  EXPECT_NE(player->OnHandObjectList().GetPeekByKey(ChocoType::HotChocoCup), nullptr);

  // Trash in hand blocks the pad even though the player was served a moment ago and a cup is left.
  player->AddOnHand(MakeItem(ChocoType::Trash));
  ASSERT_TRUE(player->OnHandTrash());
  pick->OnInvoke();
  EXPECT_EQ(cups->GetObjectCount(), 1);
}

TEST_F(CafeMachineTest, ThePickUpPadGivesAFullPlayerNothing) {
  BuildWithChocolates(0);
  cups->PushObject(&MakeItem(ChocoType::HotChocoCup));
  while (!player->IsFull()) player->AddOnHand(MakeItem(ChocoType::Dulcett));
  Enter(*pick, PlayerBody());
  pick->OnInvoke();
  // The cup stays in the storage; taking it out before checking for room would leave it without a
  // holder.
  EXPECT_EQ(cups->GetObjectCount(), 1);
}

TEST_F(CafeMachineTest, ThePickUpPadFillsTheCartWhenItIsShown) {
  BuildWithChocolates(0);
  cups->PushObject(&MakeItem(ChocoType::HotChocoCup));
  player->CartOnOff(true);
  ASSERT_TRUE(player->IsCartShown());
  Enter(*pick, PlayerBody());
  pick->OnInvoke();
  ASSERT_EQ(cups->GetObjectCount(), 0);
  EXPECT_EQ(player->GetOnHandCount(), 1);
  InteractionObjectBase* cup = player->OnHandObjectList().GetPeekByKey(ChocoType::HotChocoCup);
  ASSERT_NE(cup, nullptr);
  // A cup on the cart still counts as on hand, but it hangs under the cart's transform and so
  // moves along with the cart.
  EXPECT_EQ(cup->GetTransform().Parent(), &player->Cart()->GetTransform());
}

}  // namespace
}  // namespace Tavrin::Testing
