// Doors, the exit, the stock-area floor, area markers and the spinning part.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/Const.h"
#include "game/floor/AreaScaler.h"
#include "game/floor/Door.h"
#include "game/floor/DoorBuilder.h"
#include "game/floor/Exit.h"
#include "game/floor/OfficeGround.h"
#include "game/floor/RotaterScrew.h"
#include "game/player/PlayerController.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/ObjectPool.h"
#include "tests/support/StoreWorld.h"

namespace Tavrin::Testing {
namespace {

/// Moves its object at a fixed velocity every physics step, as the navigation would.
class Walker final : public Engine::Component {
 public:
  // In units per second, since it is multiplied by the length of the physics step.
  Engine::Vector3 velocity;
  void FixedUpdate() override {
    GetTransform().SetPosition(GetTransform().Position() + velocity * GetClock().FixedDeltaTime());
  }
};

// The result of the lookup is dereferenced unchecked, so the component's object must carry a
// collider.
Engine::Collider& BodyOf(Engine::Component& component) { return *component.GetComponent<Engine::Collider>(); }

class DoorTest : public StoreWorld {
 protected:
  void BuildWithDoor() {
    BuildStage([this] { door = &BuildDoor(world.ActiveScene(), {"Door", {0.0f, 0.0f, 8.0f}, {2.0f, 1.0f}}); });
  }
  // The state the door's animator is in now. It changes within the Enter or Leave call, so the
  // tests read it without stepping the world first.
  std::string_view State() const {
    return door->animationPlayer->Animator()->CurrentStateInfo().name;
  }

  Door* door = nullptr;
};

struct SwingCase {
  bool inOffice;
  std::string_view open;
  std::string_view close;
  float hingeDegrees;  ///< Hinge turn about the up axis once open.
};

TEST_F(DoorTest, AnAgentSwingsTheDoorAwayFromTheSideItComesFrom) {
  BuildWithDoor();
  const std::vector<SwingCase> cases{{true, Door::OpenInOut, Door::CloseInOut, 90.0f},
                                     {false, Door::OpenOutIn, Door::CloseOutIn, -90.0f}};
  Engine::Transform* hinge = door->GetTransform().Find("Hinge");
  ASSERT_NE(hinge, nullptr);
  for (const SwingCase& test : cases) {
    ScriptedCustomer& agent = AddCustomer({0.0f, 0.0f, 6.0f});
    // Has to be set before Enter, because the door picks its opening clip from the agent's side at
    // that moment.
    agent.inOffice = test.inOffice;
    Enter(*door, BodyOf(agent));
    EXPECT_TRUE(door->IsOpen());
    EXPECT_EQ(door->IsOnOffice(), test.inOffice);
    EXPECT_EQ(State(), test.open);
    // Gives the clip time to finish; the hinge angle is only meaningful once the door has stopped
    // moving.
    world.StepSeconds(0.5f);
    const Engine::Vector3 swung = hinge->LocalRotation() * Engine::Vector3::Right();
    // A turn by t about the up axis takes the right vector to (cos t, 0, -sin t), hence the
    // negated z. At 90 degrees it is (0, 0, -1) and atan2(1, 0) gives 90; at -90 it is (0, 0, 1)
    // and the result is -90.
    EXPECT_NEAR(std::atan2(-swung.z, swung.x) * 180.0f / 3.14159265f, test.hingeDegrees, 1.0f);
    Leave(*door, BodyOf(agent));
    EXPECT_FALSE(door->IsOpen());
    EXPECT_EQ(State(), test.close);
    world.StepSeconds(0.5f);
    // Back at rest, which the next case needs because it uses the same door. Turned vectors are
    // compared rather than quaternions, as a quaternion and its negative stand for the same
    // rotation.
    EXPECT_TRUE(Engine::Vector3::Approximately(hinge->LocalRotation() * Engine::Vector3::Right(), Engine::Vector3::Right()));
  }
}

TEST_F(DoorTest, ThePlayerOpensTheDoorOnlyWhileSteering) {
  BuildWithDoor();
  Enter(*door, PlayerBody());  // Pushed through with the joystick released.
  EXPECT_FALSE(door->IsOpen());
  SetSteering(true);
  player->SetIsInOffice(true);
  // The refused entry above leaves nothing behind that blocks this one, although no Leave came
  // between them.
  Enter(*door, PlayerBody());
  EXPECT_TRUE(door->IsOpen());
  EXPECT_EQ(State(), Door::OpenInOut);
  SetSteering(false);
  Leave(*door, PlayerBody());  // Leaving without steering does not close it either.
  EXPECT_TRUE(door->IsOpen());
}

TEST_F(DoorTest, TogetherTheDoorOpensOnceAndTheFirstToLeaveClosesIt) {
  BuildWithDoor();
  SetSteering(true);
  ScriptedCustomer& customer = AddCustomer({0.0f, 0.0f, 6.0f});
  // Puts the player on the opposite side from the customer. If the second Enter opened the door
  // again, the state would become OpenInOut and the check below would catch it.
  player->SetIsInOffice(true);
  Enter(*door, BodyOf(customer));
  Enter(*door, PlayerBody());
  EXPECT_EQ(State(), Door::OpenOutIn);  // Not opened again the player's way.
  // The closing clip follows the way the door was opened, not the side of whoever leaves: the
  // player is in the office, yet the door plays CloseOutIn. The customer's later Leave finds it
  // closed and changes nothing.
  Leave(*door, PlayerBody());
  EXPECT_FALSE(door->IsOpen());
  EXPECT_EQ(State(), Door::CloseOutIn);
  Leave(*door, BodyOf(customer));
  EXPECT_FALSE(door->IsOpen());
  EXPECT_EQ(State(), Door::CloseOutIn);
}

TEST_F(StoreWorld, CustomersWalkingIntoTheExitGoBackToThePool) {
  Exit* exit = nullptr;
  CountingSpawner* spawner = nullptr;
  BuildStage([&] {
    exit = &BuildExit(world.ActiveScene(), {"Exit", {10.0f, 0.0f, 0.0f}, {2.0f, 2.0f}});
    spawner = &world.Create("Spawner").AddComponent<CountingSpawner>();
  });
  // Customers come from the pool, walking towards the exit.
  const Engine::Template& walkingCustomer =
      world.App().Templates().Register("Customer", [](Engine::Scene& scene) -> Engine::GameObject& {
        Engine::GameObject& body = scene.CreateGameObject("Customer");
        body.SetTag(std::string(Const::Key::Customer));
        body.AddComponent<Engine::Rigidbody>();
        body.AddComponent<Engine::CircleCollider>().SetRadius(0.3f);
        body.AddComponent<ScriptedCustomer>();
        // From x = 6 at 4 units per second the customer would need one second to reach the exit's
        // centre at x = 10. The 200 steps below are only an upper limit.
        body.AddComponent<Walker>().velocity = {4.0f, 0.0f, 0.0f};
        return body;
      });
  Engine::GameObject& body =
      pool->CreateObject(Const::Key::Customer, walkingCustomer, {6.0f, 0.0f, 0.0f}, Engine::Quaternion::Identity());
  auto& customer = *body.GetComponent<ScriptedCustomer>();
  // The pool deactivates the object instead of destroying it, so the references to the body and
  // its customer stay valid for the checks that follow.
  ASSERT_TRUE(world.StepUntil([&] { return !body.ActiveSelf(); }, 200));
  EXPECT_LT(body.GetTransform().Position().x, 9.5f);  // Gone as it stepped in.
  EXPECT_EQ(customer.clearCount, 1);
  EXPECT_EQ(spawner->subtracted, 1);
  EXPECT_EQ(pool->IdleCount(Const::Key::Customer), 1u);

  // The pool hands the same customer out again for the next visit.
  EXPECT_EQ(&pool->CreateObject(Const::Key::Customer, walkingCustomer, {}, {}), &body);

  // Anyone else passes through.
  Enter(*exit, PlayerBody());
  // The player stays active and the spawner's count does not move, so entering the exit has an
  // effect on customers but not on the player.
  EXPECT_TRUE(player->GetGameObject().ActiveSelf());
  EXPECT_EQ(spawner->subtracted, 1);
}

TEST_F(StoreWorld, TheStockAreaFloorMarksOnlyThePlayer) {
  OfficeGround* ground = nullptr;
  BuildStage([&] { ground = &BuildOfficeGround(world.ActiveScene(), {"OfficeGround", {0.0f, 0.0f, 12.0f}, {6.0f, 6.0f}}); });
  ScriptedCustomer& customer = AddCustomer({0.0f, 0.0f, 12.0f});
  Enter(*ground, BodyOf(customer));
  // The customer stands at the centre of the floor and still keeps its flag: the floor leaves
  // other agents' side alone.
  EXPECT_FALSE(customer.inOffice);
  EXPECT_FALSE(player->IsInOffice());
  Enter(*ground, PlayerBody());
  EXPECT_TRUE(player->IsInOffice());
  Leave(*ground, PlayerBody());
  EXPECT_FALSE(player->IsInOffice());
}

TEST_F(StoreWorld, OnlyTheFirstShownAreaMarkerPopsWhileThePlayerIsInside) {
  AreaScaler* area = nullptr;
  Engine::Transform* hidden = nullptr;
  Engine::Transform* shown = nullptr;
  BuildStage([&] {
    hidden = &world.Create("MarkerA").GetTransform();
    shown = &world.Create("MarkerB").GetTransform();
    // A default scale other than one shows that the pop is relative: 2 grows by a fifth to 2.4,
    // and leaving brings back 2 rather than 1.
    shown->SetLocalScale({2.0f, 2.0f, 2.0f});
    // Inactive before the area is built and first in its list, so the area has to pass over it to
    // reach the second marker. Both still get a default scale recorded.
    hidden->GetGameObject().SetActive(false);
    area = &BuildAreaScaler(world.ActiveScene(), {"Area", {0.0f, 0.0f, -12.0f}, {6.0f, 6.0f}}, {hidden, shown});
  });
  ASSERT_EQ(area->DefaultScales().size(), 2u);
  ScriptedCustomer& customer = AddCustomer({0.0f, 0.0f, -12.0f});
  Enter(*area, BodyOf(customer));
  // Waits as long as a pop would take, so an unchanged scale means that the customer started none.
  world.StepSeconds(0.4f);
  EXPECT_EQ(shown->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));

  Enter(*area, PlayerBody());
  world.StepSeconds(0.4f);
  EXPECT_TRUE(Engine::Vector3::Approximately(shown->LocalScale(), Engine::Vector3(2.4f, 2.4f, 2.4f)));
  EXPECT_EQ(hidden->LocalScale(), Engine::Vector3::One());
  Leave(*area, PlayerBody());
  world.StepSeconds(0.4f);
  EXPECT_TRUE(Engine::Vector3::Approximately(shown->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f)));
}

TEST(RotaterScrewTest, TurnsAboutItsOwnXAxisByItsSpeed) {
  Engine::Testing::TestWorld world;
  Engine::GameObject& part = world.Create("Screw");
  // The quarter turn moves the part's own x axis away from the world's. Spinning about the world's
  // x axis would then carry Right() along, and the first check would fail.
  part.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  part.AddComponent<RotaterScrew>().rotationSpeed = 100.0f;
  world.StepSeconds(0.5f);
  // Its own x axis stays put; its forward has turned 50 degrees about it.
  const Engine::Transform& transform = part.GetTransform();
  EXPECT_TRUE(Engine::Vector3::Approximately(transform.Right(), Engine::Quaternion::Euler(0, 90, 0) * Engine::Vector3::Right()));
  // The up vector starts along the world's up and is square to the spin axis, so it tilts by
  // exactly the angle turned: 100 degrees per second for 0.5 seconds is 50, with a cosine of about
  // 0.643. The tolerance of 2.1 degrees equals 0.021 seconds of turning.
  const float cosine = Engine::Vector3::Dot(transform.Up(), Engine::Vector3::Up());
  EXPECT_NEAR(std::acos(cosine) * 180.0f / 3.14159265f, 50.0f, 2.1f);
}

}  // namespace
}  // namespace Tavrin::Testing
