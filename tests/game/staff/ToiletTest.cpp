// Toilets: one use each, dirty at once and for good; the manager hands out the first usable one.
#include <gtest/gtest.h>

#include <vector>

#include "game/agents/Toilet.h"
#include "game/agents/ToiletManager.h"
#include "tests/support/TestWorld.h"

namespace Tavrin::Testing {
namespace {

class ToiletTest : public ::testing::Test {
 protected:
  Toilet& AddToilet() {
    Engine::GameObject& object = world.Create("Toilet");
    auto& toilet = object.AddComponent<Toilet>();
    Engine::GameObject& clean = world.Create("Clean", &object.GetTransform());
    // Despite its name, the dirty field holds the object that shows while the toilet is still
    // clean; use hides it and shows the dirtyObject entries instead.
    toilet.dirty = clean;
    for (int i = 0; i < 2; ++i) {
      Engine::GameObject& dirt = world.Create("Dirt", &object.GetTransform());
      dirt.SetActive(false);
      toilet.dirtyObject.emplace_back(dirt);
    }
    return toilet;
  }

  // True only after the complete swap: each piece of dirt active and the clean object inactive. A
  // half-done swap gives false, so a false result does not prove that all the dirt is hidden.
  static bool DirtShown(const Toilet& toilet) {
    for (const auto& dirt : toilet.dirtyObject) {
      if (!dirt->ActiveSelf()) return false;
    }
    return !toilet.dirty->ActiveSelf();
  }

  Engine::Testing::TestWorld world;
};

TEST_F(ToiletTest, AFreshToiletIsUsedOnceAndStaysDirty) {
  Toilet& toilet = AddToilet();
  world.Step();
  ASSERT_TRUE(toilet.CanUse());
  ASSERT_FALSE(DirtShown(toilet));

  int calls = 0;
  toilet.Use([&] { ++calls; });
  EXPECT_EQ(calls, 1);  // In the same step.
  EXPECT_TRUE(toilet.IsUsing());
  EXPECT_TRUE(toilet.IsDirty());
  EXPECT_TRUE(DirtShown(toilet));

  // Neither a second Use nor Clean may change anything. The ten steps leave time for a late
  // callback, which would raise calls to 2.
  toilet.Use([&] { ++calls; });
  toilet.Clean();
  world.Step(10);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(toilet.CanUse());
  EXPECT_TRUE(DirtShown(toilet));
}

TEST_F(ToiletTest, TheManagerSkipsUsedToiletsAndRunsOut) {
  auto& manager = world.Create("Toilets").AddComponent<ToiletManager>();
  const std::vector<Toilet*> toilets{&AddToilet(), &AddToilet()};
  for (Toilet* toilet : toilets) manager.toilets.emplace_back(toilet);
  world.Step();

  // Using each toilet as it is found makes the next lookup move on, so this checks the order of
  // the list as well.
  for (Toilet* expected : toilets) {
    Toilet* found = nullptr;
    ASSERT_TRUE(manager.GetCanUseToilet(found));
    EXPECT_EQ(found, expected);
    found->Use({});
  }
  // Starts out non-null, so the null afterwards shows that the manager cleared it on failure.
  Toilet* found = toilets[0];
  EXPECT_FALSE(manager.GetCanUseToilet(found));
  EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace Tavrin::Testing
