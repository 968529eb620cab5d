/*
 * Checks how the storage room's trigger and the cart pad react to the player, to tagged walkers
 * and to agents that record what they are told. A test places a body at kInside or kOutside, lets
 * the world step so that the contact is noticed, and then reads the player, the agent or the pad.
 * StockAreaTest provides the world and a player who starts outside, and StockFloorTest adds the
 * pad to it. Putting the player's cart away takes time, so the tests that expect it gone step by
 * seconds rather than by frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "game/floor/Cart.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/StockAreaAgents.h"
#include "game/floor/StorageFloorFootHold.h"
#include "game/floor/StorageTrigger.h"
#include "game/player/PlayerBuilder.h"
#include "game/player/PlayerController.h"
#include "tests/game/floor/FloorFixture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;
using Engine::Vector3;

namespace {

// The room's volume and the pad are both 4 wide, so they reach about 2 from the middle; at x = 6 a
// walker is well clear of either.
constexpr Vector3 kInside{0, 0, 0};
constexpr Vector3 kOutside{6, 0, 0};

/// An agent of the stock area: its in-office flag and a cart that shows at once.
class FakeAgent final : public Engine::Component, public StockAreaAgent, public StockCartCarrier {
 public:
  void SetIsInOffice(bool isIn) override { inOffice = isIn; }
  bool IsCartShown() const override { return cartShown; }
  // Counts repeated requests too, so a test can tell a pad that calls once from one that calls on
  // every step.
  void CartOnOff(bool isOn) override {
    cartShown = isOn;
    ++cartCalls;
  }
  bool inOffice = false;
  bool cartShown = false;
  int cartCalls = 0;
};

/// A kinematic agent body with the tag and a FakeAgent on its parent object.
FakeAgent& MakeAgent(Engine::Testing::TestWorld& world, const std::string& tag) {
  // The FakeAgent sits on the root while the tagged body is its child, so code that gets the
  // touching body must look up the hierarchy to find the agent. Tests move the root, which carries
  // the body along.
  Engine::GameObject& root = world.Create("Agent");
  root.GetTransform().SetPosition(kOutside);
  auto& agent = root.AddComponent<FakeAgent>();
  MakeWalker(world, tag, kOutside).GetTransform().SetParent(&root.GetTransform(), true);
  return agent;
}

/// The player standing outside, ready to walk into the stock area at the origin.
class StockAreaTest : public ::testing::Test {
 protected:
  StockAreaTest() {
    PlayerLook look;
    look.position = kOutside;
    player = &BuildPlayer(world.ActiveScene(), look);
    world.Step();
  }

  // Jumps to the position without walking there, then steps twice so that the contact and the
  // reaction to it are over before the caller checks.
  void MoveTo(Engine::GameObject& body, Vector3 position) {
    body.GetTransform().SetPosition(position);
    world.Step(2);
  }
  Engine::GameObject& PlayerObject() { return player->GetGameObject(); }

  // Members are built in this order and destroyed in reverse, so the config is in place before the
  // world is built and outlives it.
  ScopedConfig config;
  Engine::Testing::TestWorld world;
  PlayerController* player = nullptr;
};

TEST_F(StockAreaTest, TheStorageRoomShowsTheCapacityDisplayWhileThePlayerIsInside) {
  Engine::GameObject& room = world.Create("StorageRoom");
  auto& volume = room.AddComponent<Engine::BoxCollider>();
  volume.SetSize({4, 1, 4});
  volume.SetIsTrigger(true);
  room.AddComponent<StorageTrigger>();
  Engine::GameObject& customer = MakeWalker(world, "Customer", kOutside);
  world.Step();
  ASSERT_FALSE(player->percentCanvas->GetGameObject().ActiveSelf());

  MoveTo(customer, kInside);  // Ignored.
  MoveTo(PlayerObject(), kInside);
  EXPECT_TRUE(player->IsInOffice());
  EXPECT_TRUE(player->percentCanvas->GetGameObject().ActiveSelf());
  // The customer leaves while the player stays, which must not end the player's own time in the
  // office.
  MoveTo(customer, kOutside);
  EXPECT_TRUE(player->IsInOffice());

  MoveTo(PlayerObject(), kOutside);
  EXPECT_FALSE(player->IsInOffice());
  EXPECT_FALSE(player->percentCanvas->GetGameObject().ActiveSelf());

  FakeAgent& agent = MakeAgent(world, "AI");
  MoveTo(agent.GetGameObject(), kInside);
  EXPECT_TRUE(agent.inOffice);
  EXPECT_FALSE(player->IsInOffice());
  MoveTo(agent.GetGameObject(), kOutside);
  EXPECT_FALSE(agent.inOffice);
}

class StockFloorTest : public StockAreaTest {
 protected:
  // With both delays at zero the pad acts without a wait, so a few steps are enough for the cart
  // to appear.
  StockFloorTest() {
    FootHoldLayout layout;
    layout.size = {4, 4};
    layout.startDelayTime = 0.0f;
    layout.invokeDelayTime = 0.0f;
    pad = &BuildFootHold<StorageFloorFootHold>(world.ActiveScene(), layout);
    world.Step();
  }
  bool CartShown() const { return player->IsCartShown(); }

  StorageFloorFootHold* pad = nullptr;
};

TEST_F(StockFloorTest, StandingOnItBringsTheCartOutAndLeavingPutsItAway) {
  ASSERT_FALSE(CartShown());
  MoveTo(PlayerObject(), kInside);
  world.Step(2);
  EXPECT_EQ(pad->Player(), player);
  EXPECT_TRUE(CartShown());
  MoveTo(PlayerObject(), kOutside);
  world.StepSeconds(0.5f);  // The cart shrinks away.
  EXPECT_FALSE(CartShown());
  EXPECT_EQ(pad->Player(), nullptr);
}

TEST_F(StockFloorTest, TheCartStaysAwayWhileTheHandsCarrySomething) {
  // The item is in hand before the player steps on the pad, so there is no moment with free hands
  // in which the cart could come out.
  auto& item = world.Create("Item").AddComponent<InteractionObjectBase>();
  item.key = ChocoType::Dulcett;
  player->AddOnHand(item);
  MoveTo(PlayerObject(), kInside);
  world.Step(5);
  // Shows that the pad did notice the player, so the missing cart is due to the full hands and not
  // to a missed contact.
  EXPECT_TRUE(pad->IsStayTrigger());
  EXPECT_FALSE(CartShown());
}

// Staff are accepted too, each on its own: one leaving puts its own cart away and leaves the
// player's stay and the other staff's carts as they are.
TEST_F(StockFloorTest, StaffAndThePlayerEachKeepTheirOwnStay) {
  FakeAgent& first = MakeAgent(world, "Staff");
  FakeAgent& second = MakeAgent(world, "Staff");
  MoveTo(first.GetGameObject(), kInside);
  MoveTo(second.GetGameObject(), kInside);
  world.Step(2);
  EXPECT_EQ(pad->Player(), nullptr);
  EXPECT_EQ(pad->StaffOnFloor(), 2);
  EXPECT_TRUE(first.cartShown);
  EXPECT_TRUE(second.cartShown);
  EXPECT_EQ(first.cartCalls, 1);  // Once shown, the pad leaves it alone.

  MoveTo(PlayerObject(), kInside);
  world.Step(2);
  ASSERT_TRUE(CartShown());
  MoveTo(first.GetGameObject(), kOutside);
  world.StepSeconds(0.5f);
  EXPECT_FALSE(first.cartShown);
  EXPECT_TRUE(second.cartShown);
  EXPECT_EQ(pad->StaffOnFloor(), 1);
  EXPECT_TRUE(pad->IsStayTrigger());
  EXPECT_EQ(pad->Player(), player);
  EXPECT_TRUE(CartShown());  // The player still stands there.
}

TEST_F(StockFloorTest, ABodyTaggedPlayerUnderThePlayerFindsItsController) {
  // Only the child body moves inside; the player's own object stays at kOutside, so the contact
  // must come from the child and the controller be found above it.
  Engine::GameObject& feet = MakeWalker(world, "Player", kOutside);
  feet.GetTransform().SetParent(&player->GetTransform(), true);
  MoveTo(feet, kInside);
  EXPECT_EQ(pad->Player(), player);
}

}  // namespace
