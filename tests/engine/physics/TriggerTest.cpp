#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class TriggerTest : public ::testing::Test {
 protected:
  CallLog log;
  TestWorld world;
};

struct Marker final : Component {};

// Every way a body can move through a volume reports the enter and the exit on both sides.
TEST_F(TriggerTest, EnterAndExitReachBothObjectsWithTheOtherOnesTagsAndComponents) {
  struct Case {
    const char* name;
    RigidbodyType type;
    bool byVelocity;
  };
  const Case cases[] = {
      {"dynamic body driven by velocity", RigidbodyType::Dynamic, true},
      {"kinematic body moved by its transform", RigidbodyType::Kinematic, false},
      {"kinematic body driven by velocity", RigidbodyType::Kinematic, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld caseWorld;
    CallLog caseLog;
    GameObject& pad = MakeVolume(caseWorld, caseLog, "Pad", {0, 0, 0});
    pad.AddTag("Pad");
    GameObject& worker = MakeBody(caseWorld, caseLog, "Worker", {-3, 0, 0}, c.type);
    worker.SetTag("Staff");
    worker.AddTag("AI");
    worker.AddComponent<Marker>();
    const Vector3 velocity{3, 0, 0};
    if (c.byVelocity) {
      worker.AddComponent<VelocityDriver>(velocity);
    } else {
      worker.AddComponent<TransformWalker>(velocity);
    }
    bool sawTagsAndComponent = false;
    pad.GetComponent<TriggerProbe>()->onEnter = [&](Collider& other) {
      GameObject& body = other.GetGameObject();
      sawTagsAndComponent = body.CompareTag("Staff") && body.CompareTag("AI") && body.GetComponent<Marker>() != nullptr;
    };
    bool sawPad = false;
    worker.GetComponent<TriggerProbe>()->onEnter = [&](Collider& other) {
      sawPad = other.GetGameObject().CompareTag("Pad");
    };

    ASSERT_TRUE(caseWorld.StepUntil([&] { return !caseLog.Entries().empty(); }, 100));
    EXPECT_EQ(caseLog.Joined(), "Pad+Worker Worker+Pad");  // The volume's side first.
    EXPECT_TRUE(sawTagsAndComponent);
    EXPECT_TRUE(sawPad);
    caseLog.Clear();
    caseWorld.StepSeconds(2.0f);
    EXPECT_EQ(caseLog.Joined(), "Pad-Worker Worker-Pad");
    EXPECT_GT(worker.GetTransform().Position().x, 1.3f);
  }
}

// A hired cashier built on its pad, a player put at its saved spot: the volume learns of them.
TEST_F(TriggerTest, BodyAppearingInsideAVolumeEntersItAtTheNextStep) {
  struct Case {
    const char* name;
    std::function<void(TestWorld&, CallLog&)> appear;  ///< Leaves Body inside Pad.
  };
  const auto pad = [](TestWorld& w, CallLog& l) { MakeVolume(w, l, "Pad", {0, 0, 0}); };
  const Case cases[] = {
      {"created inside",
       [&](TestWorld& w, CallLog& l) {
         pad(w, l);
         w.Step();
         MakeBody(w, l, "Body", {0.5f, 0, 0}, RigidbodyType::Kinematic);
       }},
      {"activated inside",
       [&](TestWorld& w, CallLog& l) {
         pad(w, l);
         GameObject& body = MakeBody(w, l, "Body", {0.5f, 0, 0});
         body.SetActive(false);
         w.Step(3);
         body.SetActive(true);
       }},
      {"teleported inside",
       [&](TestWorld& w, CallLog& l) {
         pad(w, l);
         GameObject& body = MakeBody(w, l, "Body", {10, 0, 10});
         w.Step(3);
         body.GetTransform().SetPosition({0.5f, 0, 0});
       }},
      {"collider enabled inside",
       [&](TestWorld& w, CallLog& l) {
         pad(w, l);
         GameObject& body = MakeBody(w, l, "Body", {0.5f, 0, 0});
         body.GetComponent<CircleCollider>()->SetEnabled(false);
         w.Step(3);
         body.GetComponent<CircleCollider>()->SetEnabled(true);
       }},
      {"volume created around a resting body",
       [&](TestWorld& w, CallLog& l) {
         MakeBody(w, l, "Body", {0.5f, 0, 0});
         w.Step(60);  // Long past the time Box2D would put a resting body to sleep.
         pad(w, l);
       }},
      {"volume moved onto a resting body",
       [&](TestWorld& w, CallLog& l) {
         GameObject& volume = MakeVolume(w, l, "Pad", {10, 0, 10});
         MakeBody(w, l, "Body", {0.5f, 0, 0}, RigidbodyType::Kinematic);
         w.Step(60);
         volume.GetTransform().SetPosition({0, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld caseWorld;
    CallLog caseLog;
    c.appear(caseWorld, caseLog);
    caseLog.Clear();
    caseWorld.Step();
    EXPECT_EQ(caseLog.Joined(), "Pad+Body Body+Pad");
    caseWorld.Step(10);
    EXPECT_EQ(caseLog.Joined(), "Pad+Body Body+Pad");  // Staying inside reports nothing more.
  }
}

// A customer walking a long way to its spot, which lies just inside a pad: however its last step
// falls against Box2D's sleep timing (a resting body is put to sleep), the pad learns of it.
TEST_F(TriggerTest, BodyStoppingJustInsideAVolumeAfterALongWalkEntersIt) {
  struct StopAt final : Component {
    float stopX = 0.0f;
    void FixedUpdate() override {
      const Vector3 at = GetTransform().Position();
      if (at.x < stopX) GetTransform().SetPosition({std::min(at.x + 0.06f, stopX), at.y, at.z});
    }
  };
  // Body radius 0.3 m, pad half width 1 m: touching from x = -1.3; one step is 6 cm.
  for (int32_t offset = 0; offset < 30; ++offset) {
    SCOPED_TRACE(offset);
    TestWorld caseWorld;
    CallLog caseLog;
    MakeVolume(caseWorld, caseLog, "Pad", {0, 0, 0});
    // Starts a step further back each time: the last step falls at every point of a sleep period.
    GameObject& body = MakeBody(caseWorld, caseLog, "Body", {-20.0f - 0.06f * static_cast<float>(offset), 0, 0},
                                RigidbodyType::Kinematic);
    body.AddComponent<StopAt>().stopX = -1.25f;
    caseWorld.Step(400);
    EXPECT_EQ(caseLog.Joined(), "Pad+Body Body+Pad");
  }
}

// Doors and pads keep their state when a body inside vanishes; nothing is reported on either side.
TEST_F(TriggerTest, BodyOrVolumeGoingAwayInsideReportsNoExit) {
  struct Case {
    const char* name;
    std::function<void(TestWorld&, GameObject& pad, GameObject& body)> vanish;
  };
  const Case cases[] = {
      {"body deactivated", [](TestWorld&, GameObject&, GameObject& body) { body.SetActive(false); }},
      {"body destroyed", [](TestWorld& w, GameObject&, GameObject& body) { w.App().Destroy(body); }},
      {"body's collider disabled",
       [](TestWorld&, GameObject&, GameObject& body) { body.GetComponent<CircleCollider>()->SetEnabled(false); }},
      {"body's collider destroyed",
       [](TestWorld& w, GameObject&, GameObject& body) { w.App().Destroy(*body.GetComponent<CircleCollider>()); }},
      {"volume deactivated", [](TestWorld&, GameObject& pad, GameObject&) { pad.SetActive(false); }},
      {"volume destroyed", [](TestWorld& w, GameObject& pad, GameObject&) { w.App().Destroy(pad); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld caseWorld;
    CallLog caseLog;
    GameObject& pad = MakeVolume(caseWorld, caseLog, "Pad", {0, 0, 0});
    GameObject& body = MakeBody(caseWorld, caseLog, "Body", {0.5f, 0, 0});
    caseWorld.Step();
    ASSERT_EQ(caseLog.Joined(), "Pad+Body Body+Pad");
    caseLog.Clear();
    c.vanish(caseWorld, pad, body);
    caseWorld.Step(5);
    EXPECT_EQ(caseLog.Joined(), "");
  }
}

// The pool deactivates an object and parks it under its root; taken again it starts afresh.
TEST_F(TriggerTest, PooledBodyReusedElsewhereEntersOnlyTheVolumeItComesBackIn) {
  MakeVolume(world, log, "Door", {0, 0, 0});
  MakeVolume(world, log, "Counter", {10, 0, 0});
  GameObject& poolRoot = world.Create("Pool");
  poolRoot.GetTransform().SetPosition({-50, 0, -50});
  GameObject& customer = MakeBody(world, log, "Customer", {0.5f, 0, 0}, RigidbodyType::Kinematic);
  world.Step();
  ASSERT_EQ(log.Joined(), "Door+Customer Customer+Door");
  log.Clear();

  customer.SetActive(false);
  customer.GetTransform().SetParent(&poolRoot.GetTransform(), false);
  world.Step(5);
  customer.GetTransform().SetParent(nullptr);
  customer.GetTransform().SetPosition({10.5f, 0, 0});
  customer.SetActive(true);
  world.Step(5);
  EXPECT_EQ(log.Joined(), "Counter+Customer Customer+Counter");

  // Parked while still active, it has simply moved out: an exit.
  log.Clear();
  customer.GetTransform().SetParent(&poolRoot.GetTransform(), false);
  world.Step();
  EXPECT_EQ(log.Joined(), "Counter-Customer Customer-Counter");
}

// The store exit pools a customer from inside its enter callback; the customer was entering a
// door volume in the same step. Nothing may reach the pooled customer, and nothing crashes.
TEST_F(TriggerTest, CallbackThatDeactivatesOrDestroysTheOtherBodyStopsFurtherEvents) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    TestWorld caseWorld;
    CallLog caseLog;
    GameObject& exit = MakeVolume(caseWorld, caseLog, "Exit", {0, 0, 0});
    MakeVolume(caseWorld, caseLog, "Door", {0.5f, 0, 0});
    exit.GetComponent<TriggerProbe>()->onEnter = [&](Collider& other) {
      if (destroy) {
        caseWorld.App().Destroy(other.GetGameObject());
      } else {
        other.GetGameObject().SetActive(false);
      }
    };
    MakeBody(caseWorld, caseLog, "Customer", {0.3f, 0, 0}, RigidbodyType::Kinematic);
    caseWorld.Step(3);
    EXPECT_EQ(caseLog.Joined(), "Exit+Customer");
  }
}

TEST_F(TriggerTest, CallbackMayDeactivateItsOwnVolume) {
  GameObject& coin = MakeVolume(world, log, "Coin", {0, 0, 0});
  coin.GetComponent<TriggerProbe>()->onEnter = [&](Collider&) { coin.SetActive(false); };
  MakeBody(world, log, "Player", {0.5f, 0, 0});
  world.Step(3);
  EXPECT_EQ(log.Joined(), "Coin+Player");
  EXPECT_FALSE(coin.ActiveInHierarchy());
}

// Resizing a volume around a body keeps it inside; shrinking it away from the body is a move out.
TEST_F(TriggerTest, ResizingAVolumeReportsOnlyRealChanges) {
  struct Case {
    const char* name;
    std::function<void(GameObject& pad)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"grown",
       [](GameObject& pad) {
         pad.GetComponent<BoxCollider>()->SetSize({4, 1, 4});
       },
       ""},
      {"scaled up",
       [](GameObject& pad) {
         pad.GetTransform().SetLocalScale({2, 1, 2});
       },
       ""},
      {"shrunk away",
       [](GameObject& pad) {
         pad.GetComponent<BoxCollider>()->SetSize({0.2f, 1, 0.2f});
       },
       "Pad-Body Body-Pad"},
      {"scaled to zero",
       [](GameObject& pad) {
         pad.GetTransform().SetLocalScale({0, 0, 0});
       },
       "Pad-Body Body-Pad"},
      {"moved by offset",
       [](GameObject& pad) {
         pad.GetComponent<BoxCollider>()->SetOffset({5, 0, 0});
       },
       "Pad-Body Body-Pad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld caseWorld;
    CallLog caseLog;
    GameObject& pad = MakeVolume(caseWorld, caseLog, "Pad", {0, 0, 0});
    MakeBody(caseWorld, caseLog, "Body", {0.7f, 0, 0});
    caseWorld.Step();
    caseLog.Clear();
    c.change(pad);
    caseWorld.Step(3);
    EXPECT_EQ(caseLog.Joined(), c.expected);
  }
}

// Where a volume lies: turns about up are clockwise seen from above (left-handed, Y up).
TEST_F(TriggerTest, VolumeFollowsItsObjectsTurnAndOffset) {
  struct Case {
    const char* name;
    float yawDegrees;
    Vector3 offset;
    Vector3 probe;
    bool inside;
  };
  // A thin 4 x 0.4 m box (long along local x).
  const Case cases[] = {
      {"unturned, along x", 0, {}, {1.8f, 0, 0}, true},
      {"unturned, not along z", 0, {}, {0, 0, 1.8f}, false},
      {"turned 90: along z", 90, {}, {0, 0, -1.8f}, true},
      {"turned 90: no longer along x", 90, {}, {1.8f, 0, 0}, false},
      {"turned 30: on the turned axis", 30, {}, {1.5f, 0, -0.866f}, true},
      {"turned 30: on the mirrored axis", 30, {}, {1.5f, 0, 0.866f}, false},
      {"offset forward, turned 90: lands on +x", 90, {0, 0, 3}, {3, 0, 0}, true},
      {"offset forward, turned 90: not on +z", 90, {0, 0, 3}, {0, 0, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld caseWorld;
    CallLog caseLog;
    GameObject& bar = MakeVolume(caseWorld, caseLog, "Bar", {0, 0, 0}, {4, 1, 0.4f});
    bar.GetTransform().SetRotation(Quaternion::Euler(0, c.yawDegrees, 0));
    bar.GetComponent<BoxCollider>()->SetOffset(c.offset);
    GameObject& probe = MakeBody(caseWorld, caseLog, "Probe", c.probe, RigidbodyType::Kinematic);
    probe.GetComponent<CircleCollider>()->SetRadius(0.05f);
    caseWorld.Step();
    EXPECT_EQ(caseLog.Joined(), c.inside ? "Bar+Probe Probe+Bar" : "");
  }
}

TEST_F(TriggerTest, SwitchingATriggerToSolidEndsItsEventsWithoutAnExit) {
  GameObject& pad = MakeVolume(world, log, "Pad", {0, 0, 0});
  MakeBody(world, log, "Body", {0.5f, 0, 0}, RigidbodyType::Kinematic);
  world.Step();
  log.Clear();
  pad.GetComponent<BoxCollider>()->SetIsTrigger(false);
  world.Step(3);
  pad.GetComponent<BoxCollider>()->SetIsTrigger(true);
  world.Step();
  EXPECT_EQ(log.Joined(), "Pad+Body Body+Pad");
}

TEST_F(TriggerTest, BadSizesAreRefusedWithAnError) {
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  GameObject& pad = MakeVolume(world, log, "Pad", {0, 0, 0});
  pad.GetComponent<BoxCollider>()->SetSize({0, 1, 2});
  pad.AddComponent<CircleCollider>().SetRadius(-1.0f);
  Log::SetSink({});
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'Pad'"), std::string::npos);
  EXPECT_EQ(pad.GetComponent<BoxCollider>()->Size(), (Vector3{2, 1, 2}));
  EXPECT_FLOAT_EQ(pad.GetComponent<CircleCollider>()->Radius(), 0.5f);
}

}  // namespace
