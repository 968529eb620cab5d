/*
 * Checks how the manager table finds components in the running scene, and what the device setters
 * leave on the clock. The lookups are repeated after a scene change or an activation, to show that
 * an earlier result, found or not, does not go stale.
 */
#include <gtest/gtest.h>

#include "game/shell/DeviceSettings.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;
using namespace Engine::Testing;

namespace {

// Adds nothing: it exists to show that a subclass does not satisfy a lookup for its base class.
class DerivedPool : public ObjectPool {};

TEST(RegistryTest, StageRegistryRefreshesAfterASceneChange) {
  TestWorld world;
  world.App().Scenes().SetBuildList({
      {"Stage0", [](Engine::Scene& scene) { scene.CreateGameObject("Managers").AddComponent<ObjectPool>(); }},
      {"Stage1", [](Engine::Scene& scene) { scene.CreateGameObject("Managers").AddComponent<ObjectPool>(); }},
  });
  world.App().Scenes().LoadSceneNow(0);
  ObjectPool* first = ManagerTable::ObjectPool();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ManagerTable::ObjectPool(), first);

  // Unlike LoadSceneNow, this load takes effect in the next step, so the lookup has to come after
  // it.
  world.App().Scenes().LoadScene(1);
  world.Step();
  ObjectPool* second = ManagerTable::ObjectPool();
  ASSERT_NE(second, nullptr);
  // Comparing scenes is surer than comparing pointers, since a new pool could land at the old
  // one's address.
  EXPECT_EQ(&second->GetScene(), &world.App().Scenes().ActiveScene());
  EXPECT_EQ(second->GetScene().BuildIndex(), 1);
}

TEST(RegistryTest, LooksForExactlyThatClassAndActiveObjectsOnly) {
  TestWorld world;
  world.Create("Derived").AddComponent<DerivedPool>();
  EXPECT_EQ(ManagerTable::ObjectPool(), nullptr);
  Engine::GameObject& sleeping = world.Create("Sleeping");
  sleeping.AddComponent<RoutineRunner>();
  sleeping.SetActive(false);
  EXPECT_EQ(ManagerTable::RoutineRunner(), nullptr);
  sleeping.SetActive(true);
  // The failed lookup above was not remembered, so waking the object is enough for it to be found.
  EXPECT_NE(ManagerTable::RoutineRunner(), nullptr);
}

TEST(DeviceSettingsTest, FrameRateAndNeverSleep) {
  TestWorld world;
  world.Create("Settings").AddComponent<TargetFrameSetter>();
  world.Create("Sleep").AddComponent<NeverSleepSetter>();
  world.Step();
  EXPECT_EQ(world.App().GetClock().TargetFrameRate(), 30);
  EXPECT_EQ(world.App().GetClock().SleepTimeout(), -1);
}

}  // namespace
