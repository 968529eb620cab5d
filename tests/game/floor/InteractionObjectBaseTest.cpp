/*
 * Follows single items through their flights in steps of 0.02 s and checks progress, path, landing
 * and completion, then how an item shrinks back into its pool and how it takes on another kind's
 * mesh. A flight starts with Init, towards a transform or a fixed point, and ends when IsInit
 * turns false. FlightTest supplies the configuration with the arc height, a world, a pool and a
 * target at (4, 0, 0). Many step counts below rest on one sum: at speed 3 the progress after n
 * steps is 0.06 + 0.08 x (n - 1), which passes 1 at step 13.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/ObjectData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/ItemMeshLibrary.h"
#include "game/shell/ObjectPool.h"
#include "tests/game/floor/FloorFixture.h"

using namespace Tavrin;
using namespace Tavrin::Testing;
using Engine::Vector3;

namespace {

constexpr float kStep = 0.02f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FlightTest : public ::testing::Test {
 protected:
  FlightTest() {
    AddItemTemplate(world, "Dulcett", ChocoType::Dulcett);
    pool = &world.Create("Pool").AddComponent<ObjectPool>();
    target = &world.Create("Target").GetTransform();
    target->SetPosition({4, 0, 0});
  }

  /// A pooled item at position (named "Dulcett(Clone)").
  InteractionObjectBase& MakeItem(Vector3 position = {}) {
    Engine::GameObject& object = pool->CreateObject("Dulcett", *world.App().Templates().Find("Dulcett"), position,
                                                    Engine::Quaternion::Identity());
    return *object.GetComponent<InteractionObjectBase>();
  }

  /// Steps until the item lands; the number of steps it took (or -1 after 1000).
  int StepsUntilLanded(const InteractionObjectBase& item) {
    // A cleared IsInit is the sign of landing. The limit keeps a flight that never ends from
    // hanging the test run.
    for (int steps = 1; steps <= 1000; ++steps) {
      world.Step();
      if (!item.IsInit()) return steps;
    }
    return -1;
  }

  // Declared before the world, so the configuration is installed before the world exists and is
  // removed only after the world is gone.
  ScopedConfig config{1.0f};
  Engine::Testing::TestWorld world{kStep};
  ObjectPool* pool = nullptr;
  Engine::Transform* target = nullptr;
};

// The first moving step adds h x speed, every later step h x (1 + speed); a linear flight runs at
// double speed, a position flight never does.
TEST_F(FlightTest, ProgressPerStepAndFlightLength) {
  struct Case {
    const char* name;
    MoveType type;
    bool byPosition;
    float firstProgress;
    float secondProgress;
    int steps;
  };
  // Bezier at speed 3 stands at 0.94 after 12 steps and at 1.02 after 13. A linear transform
  // flight runs at 6, so it adds 0.12 and then 0.14 a step: 0.96 after 7 steps, 1.10 after 8.
  const Case cases[] = {
      {"bezier transform flight", MoveType::Bezier, false, 0.06f, 0.14f, 13},
      {"linear transform flight", MoveType::Linear, false, 0.12f, 0.26f, 8},
      {"bezier position flight", MoveType::Bezier, true, 0.06f, 0.14f, 13},
      {"linear position flight", MoveType::Linear, true, 0.06f, 0.14f, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InteractionObjectBase& item = MakeItem();
    if (c.byPosition) {
      item.Init(c.type, Vector3{4, 0, 0}, 3.0f, false, {});
    } else {
      item.Init(c.type, target, 3.0f, false, {});
    }
    world.Step();
    EXPECT_NEAR(item.Time(), c.firstProgress, 1e-5f);
    world.Step();
    EXPECT_NEAR(item.Time(), c.secondProgress, 1e-5f);
    // The two steps already taken above are added back.
    EXPECT_EQ(StepsUntilLanded(item) + 2, c.steps);
    ExpectNear(item.GetTransform().Position(), {4, 0, 0}, 0.0f);
    // Landing puts the item back into its waiting state, with the progress at 0 and the delay flag
    // set, ready for the next Init.
    EXPECT_EQ(item.Time(), 0.0f);
    EXPECT_TRUE(item.IsDelay());
  }
}

TEST_F(FlightTest, ADelayHoldsTheItemUntilTheClockReachesItThenItMovesInThatStep) {
  struct Case {
    float delay;
    int waitingSteps;
  };
  // Reaching the delay is enough. For 0.05 s the steps end at 0.02 and 0.04, and the third, at
  // 0.06, moves; for 0.1 s the fifth step meets it exactly. The cases share one running world, so
  // the wait has to count from Init.
  for (const Case c : {Case{0.0f, 0}, Case{0.05f, 2}, Case{0.1f, 4}}) {
    SCOPED_TRACE(c.delay);
    InteractionObjectBase& item = MakeItem({0, 0, 0});
    item.Init(MoveType::Bezier, target, 3.0f, false, {}, {}, nullptr, c.delay);
    for (int step = 0; step < c.waitingSteps; ++step) {
      world.Step();
      EXPECT_EQ(item.GetTransform().Position(), Vector3::Zero());
      EXPECT_TRUE(item.IsDelay());
    }
    world.Step();
    EXPECT_FALSE(item.IsDelay());
    EXPECT_NEAR(item.Time(), 0.06f, 1e-5f);
    EXPECT_NE(item.GetTransform().Position(), Vector3::Zero());
  }
}

TEST_F(FlightTest, BezierApexLiesTheArcHeightAboveTheChordsMiddle) {
  // Steps of 0.1 s at speed 1 reach progress 0.5 in the third step.
  Engine::Testing::TestWorld slow(0.1f);
  slow.App().GetClock().SetFixedDeltaTime(0.1f);
  // Replaces the fixture's configuration with an arc height of 1.5. Its destructor leaves no
  // configuration installed rather than the earlier one, so it has to live until the last flight
  // of this test is done.
  ScopedConfig tall(1.5f);
  auto& item = slow.Create("Item").AddComponent<InteractionObjectBase>();
  Engine::Transform& end = slow.Create("End").GetTransform();
  end.SetPosition({4, 0, 2});
  item.Init(MoveType::Bezier, &end, 1.0f, false, {});
  slow.Step(3);
  ASSERT_NEAR(item.Time(), 0.5f, 1e-5f);
  // The chord from the origin to (4, 0, 2) has its middle at (2, 0, 1). The curve itself passes
  // 1.5 above that point, so the configured height is the height really reached.
  ExpectNear(item.GetTransform().Position(), {2.0f, 1.5f, 1.0f});
}

TEST_F(FlightTest, HeightZeroFliesStraightAndRaisingItMidFlightLiftsTheRest) {
  InteractionObjectBase& flat = MakeItem();
  flat.Init(MoveType::Bezier, target, 3.0f, false, {});
  flat.SetHeight(0.0f);
  while (flat.IsInit()) {
    world.Step();
    const Vector3 at = flat.GetTransform().Position();
    EXPECT_NEAR(at.y, 0.0f, 1e-6f);
    EXPECT_NEAR(at.z, 0.0f, 1e-6f);
  }

  InteractionObjectBase& lifted = MakeItem();
  lifted.Init(MoveType::Bezier, target, 3.0f, false, {});
  lifted.SetHeight(0.0f);
  world.Step(3);
  const float lowY = lifted.GetTransform().Position().y;
  // The height is read in each step, not fixed at launch. The next step brings the progress to
  // 0.30, where a parabola with its top at 2 stands at 1.68, well above the bound of 1.
  lifted.SetHeight(2.0f);
  world.Step();
  EXPECT_NEAR(lowY, 0.0f, 1e-6f);
  EXPECT_GT(lifted.GetTransform().Position().y, 1.0f);
}

TEST_F(FlightTest, TransformFlightFollowsAMovingTargetAndLandsExactlyOnIt) {
  InteractionObjectBase& item = MakeItem();
  item.Init(MoveType::Bezier, target, 3.0f, false, {});
  world.Step(4);
  const Vector3 before = item.GetTransform().Position();
  target->SetPosition({0, 0, 6});
  world.Step();
  EXPECT_GT(item.GetTransform().Position().z, before.z);  // Bends towards the new place.
  // The path bends without a leap: moving the target must not throw the item far along x.
  EXPECT_LT(item.GetTransform().Position().x, before.x + 0.5f);
  StepsUntilLanded(item);
  EXPECT_EQ(item.GetTransform().Position(), (Vector3{0, 0, 6}));
}

TEST_F(FlightTest, TheCompletionRunsBeforeTheSnapSoAReparentingActionKeepsTheLandingPoint) {
  Engine::Transform& holder = world.Create("Holder").GetTransform();
  holder.SetPosition({10, 0, 0});
  InteractionObjectBase& item = MakeItem();
  Vector3 seenInAction{-1, -1, -1};
  int calls = 0;
  item.Init(MoveType::Bezier, target, 3.0f, false, {}, [&] {
    ++calls;
    seenInAction = item.GetTransform().Position();
    // The action moves the item under a holder at x = 10. The landing point is written afterwards
    // as a world position, so x is 4 and the local x is 4 - 10 = -6; written as a local position
    // it would end at 14.
    item.GetTransform().SetParent(&holder, true);
  });
  StepsUntilLanded(item);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(seenInAction, (Vector3{4, 0, 0}));  // Not yet snapped when the action ran.
  EXPECT_EQ(item.GetTransform().Parent(), &holder);
  ExpectNear(item.GetTransform().Position(), {4, 0, 0});
  ExpectNear(item.GetTransform().LocalPosition(), {-6, 0, 0});
  world.Step(5);
  // The action belongs to one landing and must not run again in later steps.
  EXPECT_EQ(calls, 1);
}

TEST_F(FlightTest, ATargetDestroyedMidFlightLeavesTheItemWhereItIs) {
  InteractionObjectBase& item = MakeItem();
  bool landed = false;
  item.Init(MoveType::Bezier, target, 3.0f, false, {}, [&] { landed = true; });
  world.Step(4);
  world.App().Destroy(target->GetGameObject());
  world.Step();  // Gone at the end of this frame.
  const Vector3 stopped = item.GetTransform().Position();
  // 4 + 1 + 8 = 13 steps, the length of an undisturbed flight: the progress runs on without a
  // target, and the completion still runs, so a caller waiting for it is not left hanging.
  EXPECT_EQ(StepsUntilLanded(item), 8);
  EXPECT_TRUE(landed);
  EXPECT_EQ(item.GetTransform().Position(), stopped);
}

TEST_F(FlightTest, LocalTransFlightStaysPutThenJumpsOnArrival) {
  InteractionObjectBase& item = MakeItem({1, 0, 1});
  item.Init(MoveType::LocalTrans, target, 3.0f, false, {});
  // One step short of landing, the item has not moved at all; the 13th step places it on the
  // target.
  world.Step(12);
  EXPECT_EQ(item.GetTransform().Position(), (Vector3{1, 0, 1}));
  world.Step();
  EXPECT_FALSE(item.IsInit());
  EXPECT_EQ(item.GetTransform().Position(), (Vector3{4, 0, 0}));
}

TEST_F(FlightTest, ATableStartPointMovesTheItemThereAtOnce) {
  Engine::Transform& start = world.Create("Start").GetTransform();
  start.SetPosition({0, 2, -3});
  InteractionObjectBase& item = MakeItem({9, 9, 9});
  item.Init(MoveType::Bezier, target, 3.0f, false, {}, {}, &start);
  // No step has run yet: Init itself places the item at the start point, whatever its position was
  // before.
  EXPECT_EQ(item.GetTransform().Position(), (Vector3{0, 2, -3}));
  EXPECT_FLOAT_EQ(item.Height(), 1.0f);  // The configured arc height.
}

TEST_F(FlightTest, RotationTurnsToTheTargetAnglesOverOneOverSpeedSeconds) {
  InteractionObjectBase& item = MakeItem();
  item.Init(MoveType::Linear, target, 2.0f, true, {0, 90, 0});
  // Just past 0.25 s, when a turn at the doubled linear speed would be finished. The flight does
  // use the doubled speed and lands in step 11, at 0.22 s, so the turn has to continue after the
  // landing.
  world.StepSeconds(0.26f);
  EXPECT_GT(item.GetTransform().LocalEulerAngles().y, 5.0f);
  EXPECT_LT(item.GetTransform().LocalEulerAngles().y, 89.0f);  // 1 / 2 s, not 1 / 4: the speed as passed.
  world.StepSeconds(0.3f);
  EXPECT_NEAR(item.GetTransform().LocalEulerAngles().y, 90.0f, 0.01f);
}

TEST_F(FlightTest, ANewStartKeepsTheProgressAndBeingEnabledAgainClearsTheFlight) {
  InteractionObjectBase& item = MakeItem();
  item.Init(MoveType::Bezier, target, 3.0f, false, {});
  world.Step(3);
  const float progress = item.Time();
  item.Init(MoveType::Bezier, Vector3{0, 0, 5}, 1.0f, false, {});
  // Init does not reset the progress. A restart in mid-air goes on from 0.06 + 2 x 0.08 = 0.22
  // towards the new goal, so it arrives sooner than a fresh flight would.
  EXPECT_EQ(item.Time(), progress);
  EXPECT_TRUE(item.IsInit());

  bool ran = false;
  item.Init(MoveType::Bezier, target, 3.0f, false, {}, [&] { ran = true; });
  item.GetGameObject().SetActive(false);
  item.GetGameObject().SetActive(true);
  EXPECT_FALSE(item.IsInit());
  // Longer than a whole flight of 13 steps, so a completion that survived the switch would have
  // run by now.
  world.Step(20);
  EXPECT_FALSE(ran);
}

TEST_F(FlightTest, DestroyProductionShrinksThenReturnsTheItemToItsTemplatesPool) {
  InteractionObjectBase& item = MakeItem();
  ASSERT_EQ(item.GetGameObject().Name(), "Dulcett(Clone)");
  item.DestroyProduction(4.0f);
  world.StepSeconds(0.1f);
  EXPECT_TRUE(item.GetGameObject().ActiveSelf());
  EXPECT_LT(item.GetTransform().LocalScale().x, 1.0f);
  world.StepSeconds(0.2f);
  EXPECT_FALSE(item.GetGameObject().ActiveSelf());
  // The scale is restored on the way back, so the next user of the pooled object does not receive
  // a shrunken one.
  EXPECT_EQ(item.GetTransform().LocalScale(), Vector3::One());
  // The item is counted under its template's name, without the "(Clone)" that its object carries.
  EXPECT_EQ(pool->IdleCount("Dulcett"), 1u);
}

class ChangeMeshTest : public FlightTest {
 protected:
  ChangeMeshTest() {
    auto& meshes = world.App().Services().Set<ItemMeshLibrary>(std::make_unique<ItemMeshLibrary>());
    // Definitions refer to meshes by name, so the library has to hold this one before an item can
    // change to it.
    meshes.Register("MiniMesh", miniMesh);
  }
  static ObjectData Definition(ChocoType type, std::string mesh = "MiniMesh") {
    ObjectData data;
    data.type = type;
    // The template name is the kind's own name, which lets the tests expect the object to be named
    // after the kind.
    data.templateName = std::string(ToString(type));
    data.meshName = std::move(mesh);
    return data;
  }
  // Although it stands below the constructor, this member is initialised before the constructor's
  // body runs, so Register receives a finished mesh.
  Engine::MeshPtr miniMesh = Engine::MeshBuilder::Sphere(0.1f);
};

TEST_F(ChangeMeshTest, TakesTheMeshTheBundleKeyAndTheTemplateName) {
  struct Case {
    ChocoType kind;
    ChocoType key;
  };
  const Case cases[] = {
      {ChocoType::Machine_Glimms_White, ChocoType::MiniChoco_Glimms_White},
      {ChocoType::MiniChoco_Glimms_White, ChocoType::MiniChoco_Glimms_White},
      {ChocoType::Machine_Dulcett, ChocoType::MiniChoco_Dulcett},
      {ChocoType::Machine_Dulcett_White, ChocoType::MiniChoco_Dulcett_White},
      {ChocoType::Machine_Glimms, ChocoType::MiniChoco_Glimms},
      {ChocoType::Machine_Brola, ChocoType::Dulcett},  // Any other kind keeps the key.
      {ChocoType::MiniChoco_Brola_Heart, ChocoType::Dulcett},
      {ChocoType::Glimms, ChocoType::Dulcett},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    // A fresh item for each case, since a key changed by one case would hide whether the next one
    // keeps Dulcett.
    InteractionObjectBase& item = MakeItem();
    const ObjectData data = Definition(c.kind);
    item.ChangeMesh(&data);
    EXPECT_EQ(item.Key(), c.key);
    // Mesh and name change for each kind in the table, including those that leave the key alone.
    EXPECT_EQ(item.MyMesh()->SharedMesh(), miniMesh);
    EXPECT_EQ(item.GetGameObject().Name(), ToString(c.kind));
  }
}

TEST_F(ChangeMeshTest, AnUnknownMeshOrAnItemWithoutRendererChangesNothing) {
  InteractionObjectBase& item = MakeItem();
  const Engine::MeshPtr original = item.MyMesh()->SharedMesh();
  const ObjectData unknown = Definition(ChocoType::Machine_Glimms, "NoSuchMesh");
  item.ChangeMesh(&unknown);
  // A null definition is accepted and ignored, just like a mesh name the library does not hold.
  item.ChangeMesh(nullptr);
  EXPECT_EQ(item.Key(), ChocoType::Dulcett);
  EXPECT_EQ(item.MyMesh()->SharedMesh(), original);
  EXPECT_EQ(item.GetGameObject().Name(), "Dulcett(Clone)");

  auto& bare = world.Create("Bare").AddComponent<InteractionObjectBase>();
  // This mesh is registered, so the lack of a renderer is the only thing that can stop the change.
  // The key and the name have to stay too, not just the mesh.
  const ObjectData known = Definition(ChocoType::Machine_Glimms);
  bare.ChangeMesh(&known);
  EXPECT_EQ(bare.Key(), ChocoType::Dulcett);
  EXPECT_EQ(bare.GetGameObject().Name(), "Bare");
}

}  // namespace
