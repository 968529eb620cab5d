#include <gtest/gtest.h>

#include <string>

#include "tests/engine/core/Recorder.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  CallLog log;  // Outlives the world: teardown still logs.
  TestWorld world{0.02f};
};

// A fixed step of 0.02 s and a 0.05 s frame: two fixed steps in the first frame, three in the next.
TEST_F(LifecycleTest, FrameOrderWithSeveralFixedSteps) {
  GameObject& object = world.Create("A");
  object.AddComponent<Recorder>(log, "A");
  EXPECT_EQ(log.Joined(), "A.Awake A.OnEnable");
  log.Clear();

  world.SetFrameTime(0.05f);
  world.Step();
  EXPECT_EQ(log.Joined(), "A.Start A.FixedUpdate A.FixedUpdate A.Update A.LateUpdate");
  log.Clear();
  world.Step();
  EXPECT_EQ(log.Joined(), "A.FixedUpdate A.FixedUpdate A.FixedUpdate A.Update A.LateUpdate");
}

TEST_F(LifecycleTest, FixedStepReadsFixedDeltaTime) {
  struct Probe : Component {
    float inFixed = -1.0f;
    float inUpdate = -1.0f;
    void FixedUpdate() override { inFixed = GetClock().DeltaTime(); }
    void Update() override { inUpdate = GetClock().DeltaTime(); }
  };
  auto& probe = world.Create("P").AddComponent<Probe>();
  world.SetFrameTime(0.05f);
  world.Step();
  EXPECT_FLOAT_EQ(probe.inFixed, 0.02f);
  EXPECT_FLOAT_EQ(probe.inUpdate, 0.05f);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsBeforeItsFirstCallback) {
  GameObject& spawner = world.Create("Spawner");
  auto& recorder = spawner.AddComponent<Recorder>(log, "S");
  recorder.onUpdate = [&] {
    if (world.App().GetClock().FrameCount() == 2) world.Create("Child").AddComponent<Recorder>(log, "C");
  };
  world.Step(3);
  // Created in frame 2's Update: Awake at once, Start before its first callback of any kind.
  const auto& entries = log.Entries();
  const auto position = [&](const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) - entries.begin();
  };
  EXPECT_LT(position("C.Awake"), position("C.Start"));
  EXPECT_LT(position("C.Start"), position("C.LateUpdate"));
  EXPECT_LT(position("C.LateUpdate"), position("C.FixedUpdate"));
  EXPECT_LT(position("C.FixedUpdate"), position("C.Update"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject& object = world.Create("A");
  object.SetActive(false);
  object.AddComponent<Recorder>(log, "A");
  world.Step(3);
  EXPECT_EQ(log.Joined(), "");

  object.SetActive(true);
  EXPECT_EQ(log.Joined(), "A.Awake A.OnEnable");
  world.Step();
  EXPECT_EQ(log.Joined(), "A.Awake A.OnEnable A.Start A.FixedUpdate A.Update A.LateUpdate");
}

TEST_F(LifecycleTest, ConstructionBatchAwakesAfterEveryObjectExists) {
  struct Finder : Component {
    bool sawOther = false;
    void Awake() override { sawOther = App().FindObjectOfType<Quiet>() != nullptr; }
  };
  world.App().BeginConstruction();
  auto& finder = world.Create("First").AddComponent<Finder>();
  world.Create("Second").AddComponent<Quiet>();
  EXPECT_FALSE(finder.sawOther);
  world.App().EndConstruction();
  EXPECT_TRUE(finder.sawOther);
}

TEST_F(LifecycleTest, DeactivationRunsOnDisableDownTheHierarchyAndReactivationOnEnable) {
  GameObject& parent = world.Create("P");
  GameObject& child = world.Create("C", &parent.GetTransform());
  parent.AddComponent<Recorder>(log, "P");
  child.AddComponent<Recorder>(log, "C");
  world.Step();
  log.Clear();

  parent.SetActive(false);
  EXPECT_EQ(log.Joined(), "P.OnDisable C.OnDisable");
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  log.Clear();
  world.Step();
  EXPECT_EQ(log.Joined(), "");  // No updates while inactive.

  parent.SetActive(true);
  EXPECT_EQ(log.Joined(), "P.OnEnable C.OnEnable");  // No second Awake or Start.
  log.Clear();
  world.Step();
  EXPECT_EQ(log.Joined(), "P.FixedUpdate C.FixedUpdate P.Update C.Update P.LateUpdate C.LateUpdate");
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject& holder = world.Create("Holder");
  holder.SetActive(false);
  GameObject& item = world.Create("Item");
  item.AddComponent<Recorder>(log, "I");
  log.Clear();
  item.GetTransform().SetParent(&holder.GetTransform());
  EXPECT_EQ(log.Joined(), "I.OnDisable");
  EXPECT_FALSE(item.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredAndReferencesBecomeNothing) {
  GameObject& parent = world.Create("P");
  GameObject& child = world.Create("C", &parent.GetTransform());
  auto& recorder = child.AddComponent<Recorder>(log, "C");
  Ref<GameObject> parentRef = parent;
  Ref<Recorder> recorderRef = recorder;
  world.Step();
  log.Clear();

  world.App().Destroy(parent);
  EXPECT_TRUE(parentRef);                                        // Still there until the end of the frame.
  EXPECT_EQ(world.App().FindObjectOfType<Recorder>(), nullptr);  // But no longer found.
  world.Step();
  EXPECT_EQ(parentRef, nullptr);
  EXPECT_EQ(recorderRef, nullptr);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(log.Joined(), "C.OnDisable C.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject& object = world.Create("A");
  auto& recorder = object.AddComponent<Recorder>(log, "A");
  Ref<Recorder> ref = recorder;
  world.App().Destroy(recorder);
  world.Step();
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(Ref<GameObject>(object), nullptr);
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameCallbacksLeaveTheLists) {
  world.Create("Q").AddComponent<Quiet>();
  world.Step(2);
  struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  auto& counter = world.Create("U").AddComponent<Counter>();
  world.Step(3);
  EXPECT_EQ(counter.updates, 3);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdates) {
  GameObject& object = world.Create("A");
  auto& recorder = object.AddComponent<Recorder>(log, "A");
  world.Step();
  log.Clear();
  recorder.SetEnabled(false);
  world.Step();
  EXPECT_EQ(log.Joined(), "A.OnDisable");
  recorder.SetEnabled(true);
  EXPECT_EQ(log.Joined(), "A.OnDisable A.OnEnable");
}

TEST_F(LifecycleTest, ChangesDuringAPassCountForTheComponentsStillToCome) {
  struct Case {
    const char* what;
    bool startActive;
    void (*change)(GameObject& other, Recorder& recorder);
    const char* updates;
  };
  const Case cases[] = {
      {"deactivated", true, [](GameObject& other, Recorder&) { other.SetActive(false); }, "A.Update B.OnDisable"},
      {"disabled", true, [](GameObject&, Recorder& recorder) { recorder.SetEnabled(false); }, "A.Update B.OnDisable"},
      {"activated", false, [](GameObject& other, Recorder&) { other.SetActive(true); }, "A.Update B.OnEnable B.Update"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallLog passLog;
    TestWorld pass{0.02f};
    auto& first = pass.Create("A").AddComponent<Recorder>(passLog, "A");
    GameObject& other = pass.Create("B");
    auto& second = other.AddComponent<Recorder>(passLog, "B");
    pass.Step();  // Both start (and so join the frame lists) while active.
    other.SetActive(c.startActive);
    first.onUpdate = [&] {
      c.change(other, second);
      first.onUpdate = nullptr;
    };
    passLog.Clear();
    pass.App().Step(0.0f);  // No fixed step: only the update pass.
    std::string updates;
    for (const std::string& entry : passLog.Entries()) {
      if (entry.find("Late") != std::string::npos) continue;
      updates += (updates.empty() ? "" : " ") + entry;
    }
    EXPECT_EQ(updates, c.updates);
  }
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryAwakeComponent) {
  world.Create("A").AddComponent<Recorder>(log, "A");
  GameObject& sleeping = world.Create("B");
  sleeping.SetActive(false);
  sleeping.AddComponent<Recorder>(log, "B");  // Never awake: gets nothing.
  log.Clear();
  world.App().SetPaused(true);
  world.App().SetPaused(false);
  world.App().Quit();
  world.App().Quit();
  EXPECT_EQ(log.Joined(), "A.Pause A.Resume A.Quit");
  EXPECT_TRUE(world.App().QuitRequested());
}

TEST_F(LifecycleTest, FindWithAndWithoutInactiveInCreationOrder) {
  auto& first = world.Create("1").AddComponent<Quiet>();
  GameObject& hidden = world.Create("2");
  auto& second = hidden.AddComponent<Quiet>();
  hidden.SetActive(false);
  auto& third = world.Create("3").AddComponent<Quiet>();

  EXPECT_EQ(world.App().FindObjectsOfType<Quiet>(), (std::vector<Quiet*>{&first, &third}));
  EXPECT_EQ(world.App().FindObjectsOfType<Quiet>(true), (std::vector<Quiet*>{&first, &second, &third}));
  EXPECT_EQ(world.App().FindObjectOfType<Quiet>(), &first);
}

TEST_F(LifecycleTest, SeveralTagsOnOneObject) {
  GameObject& staff = world.Create("Staff");
  staff.SetTag("Staff");
  staff.AddTag("AI");
  staff.AddTag("AI");
  EXPECT_TRUE(staff.CompareTag("Staff"));
  EXPECT_TRUE(staff.CompareTag("AI"));
  EXPECT_FALSE(staff.CompareTag("Player"));
  EXPECT_EQ(staff.Tag(), "Staff");
  EXPECT_EQ(staff.Tags().size(), 2u);
  EXPECT_EQ(world.Create("Plain").Tag(), "Untagged");
}

}  // namespace
