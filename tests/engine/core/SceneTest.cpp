/*
 * Exercises scene loading, template instantiation and per-scene services through a TestWorld. The
 * fixture registers two scenes that each spawn a Recorder, and their callbacks go into one
 * CallLog, so a test can read the order of teardown and wake-up as text. LoadSceneNow has switched
 * scenes by the time it returns, while LoadScene and LoadSceneAsync take effect as the world is
 * stepped, so those tests step before they check the result.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class Marker : public Component {};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The position in this list is the build index: "Start" is 0 and "Stage" is 1.
    world.App().Scenes().SetBuildList({
        {"Start", [this](Scene& scene) { scene.CreateGameObject("StartObject").AddComponent<Recorder>(log, "S"); }},
        {"Stage", [this](Scene& scene) { scene.CreateGameObject("StageObject").AddComponent<Recorder>(log, "T"); }},
    });
  }
  CallLog log;  // Outlives the world: teardown still logs.
  TestWorld world;
};

TEST_F(SceneTest, LoadReplacesTheSceneAndKeepsSurvivors) {
  SceneManager& scenes = world.App().Scenes();
  ASSERT_TRUE(scenes.LoadSceneNow(0));
  GameObject& keeper = world.Create("Keeper");
  keeper.AddComponent<Recorder>(log, "K");
  world.App().KeepAcrossScenes(keeper);
  Ref<GameObject> startObject = world.App().FindObjectOfType<Recorder>()->GetGameObject();
  std::vector<std::pair<std::string, int32_t>> loaded;
  scenes.AddSceneLoadedListener(
      [&](Scene& scene, LoadSceneMode) { loaded.emplace_back(scene.Name(), scene.BuildIndex()); });
  world.Step();
  // Drops the entries from start-up, so the order checks below see just what the switch to "Stage"
  // logs.
  log.Clear();

  ASSERT_TRUE(scenes.LoadScene("Stage"));
  EXPECT_TRUE(startObject);  // The load happens at the end of the frame.
  world.Step();
  EXPECT_EQ(startObject, nullptr);
  EXPECT_NE(Ref<GameObject>(keeper), nullptr);
  EXPECT_EQ(scenes.ActiveScene().Name(), "Stage");
  EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int32_t>>{{"Stage", 1}}));
  // The old scene's objects were torn down before the new scene woke.
  const std::string joined = log.Joined();
  EXPECT_LT(joined.find("S.OnDestroy"), joined.find("T.Awake"));
  EXPECT_EQ(joined.find("K.OnDestroy"), std::string::npos);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  SceneManager& scenes = world.App().Scenes();
  scenes.LoadSceneNow(0);
  auto operation = scenes.LoadSceneAsync(1);
  ASSERT_NE(operation, nullptr);
  // Has to be set before the first step, or the load could activate the scene before the test
  // looks at it.
  operation->allowSceneActivation = false;
  world.Step(3);
  EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(scenes.ActiveScene().Name(), "Start");
  operation->allowSceneActivation = true;
  world.Step();
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(scenes.ActiveScene().BuildIndex(), 1);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAMessage) {
  LogCapture capture;
  EXPECT_FALSE(world.App().Scenes().LoadScene(7));
  EXPECT_FALSE(world.App().Scenes().LoadScene("Nowhere"));
  ASSERT_EQ(capture.Errors().size(), 2u);
  EXPECT_TRUE(capture.HasError("build index 7"));
  EXPECT_TRUE(capture.HasError("Nowhere"));
}

TEST_F(SceneTest, InstantiateNamesTheCopyAndWakesItWhole) {
  const Template& box = world.App().Templates().Register("Box", [](Scene& scene) -> GameObject& {
    GameObject& root = scene.CreateGameObject("Box");
    root.AddComponent<Marker>();
    scene.CreateGameObject("Lid", &root.GetTransform()).AddComponent<Marker>();
    return root;
  });
  Transform& parent = world.Create("Shelf").GetTransform();
  // The shelf stands away from the origin to tell world from local placement: the copy is asked
  // for at x = 1 and must end there, whereas a local reading would put it at 11.
  parent.SetPosition({10, 0, 0});
  GameObject& copy = world.App().Instantiate(box, {1, 2, 3}, Quaternion::Euler(0, 90, 0), &parent);
  EXPECT_EQ(copy.Name(), "Box(Clone)");
  EXPECT_EQ(copy.GetTransform().Parent(), &parent);
  EXPECT_NEAR(copy.GetTransform().Position().x, 1.0f, 1e-5f);
  // One Marker on the root and one on the lid, so the count of 2 shows that the child was copied
  // along with its parent.
  EXPECT_EQ(copy.GetComponentsInChildren<Marker>().size(), 2u);
  copy.SetName("Box");
  EXPECT_EQ(copy.Name(), "Box");
  EXPECT_EQ(world.App().Templates().Find("Box"), &box);
  EXPECT_EQ(world.App().Templates().Find("Missing"), nullptr);
}

TEST_F(SceneTest, SceneServicesDieWithTheScene) {
  struct Counter : SceneService {
    explicit Counter(Scene&) {}
    int updates = 0;
    void OnUpdate(float) override { ++updates; }
  };
  SceneManager& scenes = world.App().Scenes();
  scenes.LoadSceneNow(0);
  // Nothing registered a Counter beforehand: the first request creates it for this scene, and
  // later requests return the same instance.
  Counter& counter = scenes.ActiveScene().Service<Counter>();
  world.Step(2);
  EXPECT_EQ(counter.updates, 2);
  EXPECT_EQ(&scenes.ActiveScene().Service<Counter>(), &counter);
  // The counter reference must not be used after this load, because the service goes away with its
  // scene.
  scenes.LoadSceneNow(1);
  // Uses FindService because Service would create a fresh Counter in the new scene and hide the
  // result.
  EXPECT_EQ(scenes.ActiveScene().FindService<Counter>(), nullptr);
}

}  // namespace
