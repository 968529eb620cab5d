/*
 * Takes objects from the pool, hands them back and checks which instance comes out next. Two kinds
 * of idle objects are counted apart: returned ones, which were in use before, and spares, which
 * the pool made ahead of need. Spares come from Warm, spread over frames, or from a request that
 * finds its key dry. The tests tell reuse from a new copy by comparing addresses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/ObjectPool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;
using namespace Engine::Testing;

namespace {

class ObjectPoolTest : public ::testing::Test {
 protected:
  TestWorld world;
  // The pool and the template both live in the world above, so the member order matters.
  ObjectPool& pool = world.Create("Pool").AddComponent<ObjectPool>();
  const Engine::Template& note = world.App().Templates().Register(
      "Money", [](Engine::Scene& scene) -> Engine::GameObject& { return scene.CreateGameObject("Money"); });
};

TEST_F(ObjectPoolTest, ReturnedObjectComesBackActiveAtTheNewPlace) {
  Engine::GameObject& first = pool.CreateObject("Money", note, {1, 0, 0}, Engine::Quaternion::Identity());
  EXPECT_EQ(first.Name(), "Money(Clone)");
  // A missing parent becomes a null holder, so the assertion below fails cleanly instead of the
  // test crashing here.
  Engine::GameObject* holder =
      first.GetTransform().Parent() ? &first.GetTransform().Parent()->GetGameObject() : nullptr;
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Name(), "Money BOX");
  EXPECT_EQ(holder->GetTransform().Position(), Engine::Vector3::Zero());
  EXPECT_EQ(first.GetTransform().Position(), (Engine::Vector3{1, 0, 0}));

  // The instance is named "Money(Clone)", and KeyOf cuts that back to "Money", the key it was
  // created under.
  pool.DestroyObject(ObjectPool::KeyOf(first.Name()), first);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_EQ(pool.IdleCount("Money"), 1u);
  Engine::GameObject& again = pool.CreateObject("Money", note, {0, 0, 5}, Engine::Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.ActiveInHierarchy());
  EXPECT_EQ(again.GetTransform().Position(), (Engine::Vector3{0, 0, 5}));
}

TEST_F(ObjectPoolTest, IdleObjectsComeBackOldestFirst) {
  Engine::GameObject& a = pool.CreateObject("Money", note, {}, {});
  Engine::GameObject& b = pool.CreateObject("Money", note, {}, {});
  // Returned in the opposite order to creation, so the result shows that the order of return
  // decides, not age.
  pool.DestroyObject("Money", b);
  pool.DestroyObject("Money", a);
  EXPECT_EQ(&pool.CreateObject("Money", note, {}, {}), &b);
  EXPECT_EQ(&pool.CreateObject("Money", note, {}, {}), &a);
  EXPECT_NE(&pool.CreateObject("Money", note, {}, {}), &a);  // Empty again: a new copy.
}

TEST_F(ObjectPoolTest, UnknownKeyDestroysTheObjectWithAnError) {
  LogCapture capture;
  Engine::GameObject& stray = world.Create("Stray");
  Engine::Ref<Engine::GameObject> ref = stray;
  pool.DestroyObject("Stray", stray);
  // The object is still there until the frame ends, so a step is needed before the Ref reads null.
  world.Step();
  EXPECT_EQ(ref, nullptr);
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_EQ(capture.Errors()[0], "Stray is not pooling bject");
}

TEST_F(ObjectPoolTest, InitialCreateFillsANewKeyOnly) {
  pool.InitialCreate("Money", note, 3);
  EXPECT_EQ(pool.IdleCount("Money"), 3u);
  // The key is known by now, so asking for 5 adds nothing to the 3.
  pool.InitialCreate("Money", note, 5);
  EXPECT_EQ(pool.IdleCount("Money"), 3u);
}

TEST_F(ObjectPoolTest, WarmMakesTheCopiesOverFramesAndPlayTakesThem) {
  // Four more than one frame may make, so the work has to spill over into later frames.
  constexpr int32_t wanted = ObjectPool::WarmPerFrame + 4;
  Engine::GameObject& out = pool.CreateObject("Money", note, {}, {});  // Counts towards the copies.
  pool.Warm("Money", note, wanted);
  world.Step();
  EXPECT_EQ(pool.SpareCount("Money"), static_cast<size_t>(ObjectPool::WarmPerFrame));
  world.Step(3);
  // The request is for the total of copies. One is already out, so wanted - 1 spares complete it,
  // which is WarmPerFrame + 3.
  ASSERT_EQ(pool.SpareCount("Money"), static_cast<size_t>(wanted - 1));
  pool.Warm("Money", note, 2);  // Never lowers what was asked.
  world.Step();
  EXPECT_EQ(pool.SpareCount("Money"), static_cast<size_t>(wanted - 1));

  Engine::GameObject& warmed = pool.CreateObject("Money", note, {0, 0, 2}, {});
  EXPECT_NE(&warmed, &out);
  EXPECT_TRUE(warmed.ActiveInHierarchy());
  EXPECT_EQ(warmed.GetTransform().Position(), (Engine::Vector3{0, 0, 2}));
  // Taking an object uses up a spare, and the pool does not refill it at that moment.
  EXPECT_EQ(pool.SpareCount("Money"), static_cast<size_t>(wanted - 2));
}

TEST_F(ObjectPoolTest, DryKeyMakesItsShareOfSparesAndReturnedOnesGoFirst) {
  // With a share of 1, a request that finds the key dry makes as many spares as there were copies
  // before it, on top of the object it returns.
  pool.spareShare = 1.0f;
  Engine::GameObject& a = pool.CreateObject("Money", note, {}, {});
  EXPECT_EQ(pool.SpareCount("Money"), 0u);  // Nothing made yet: no spare.
  Engine::GameObject& b = pool.CreateObject("Money", note, {}, {});
  EXPECT_EQ(pool.SpareCount("Money"), 1u);  // One copy made before: one spare.
  pool.DestroyObject("Money", a);
  EXPECT_EQ(pool.IdleCount("Money"), 1u);                    // Returned ones and spares are told apart.
  EXPECT_EQ(&pool.CreateObject("Money", note, {}, {}), &a);  // The returned one before the spare.
  Engine::GameObject& spare = pool.CreateObject("Money", note, {}, {});
  EXPECT_NE(&spare, &a);
  EXPECT_NE(&spare, &b);
  EXPECT_EQ(pool.SpareCount("Money"), 0u);
  // Made so far are a, b and one spare, and all are out. The call therefore makes 1 object to
  // return and 3 spares, bringing the total to 7.
  pool.CreateObject("Money", note, {}, {});  // Dry with 3 made: 1 + 3 spares.
  EXPECT_EQ(pool.SpareCount("Money"), 3u);
}

TEST_F(ObjectPoolTest, SparesDestroyedBehindThePoolsBackAreSkipped) {
  pool.Warm("Money", note, 2);
  world.Step();
  std::vector<Engine::GameObject*> spares;
  // The visit covers spares too, but hands out const objects; the cast is there only so that the
  // test can destroy one.
  pool.ForEachIdle(
      [&](const Engine::GameObject& object) { spares.push_back(const_cast<Engine::GameObject*>(&object)); });
  ASSERT_EQ(spares.size(), 2u);
  // Destroyed through the application, so the pool is not told and has to notice the dead entry
  // itself.
  world.App().Destroy(*spares[1]);
  world.Step();
  EXPECT_EQ(pool.SpareCount("Money"), 1u);
  EXPECT_EQ(&pool.CreateObject("Money", note, {}, {}), spares[0]);
}

TEST(ObjectPoolKeyTest, KeyDropsEveryCloneMark) {
  EXPECT_EQ(ObjectPool::KeyOf("Dulcett(Clone)"), "Dulcett");
  EXPECT_EQ(ObjectPool::KeyOf("Cup(Clone)(Clone)"), "Cup");
  EXPECT_EQ(ObjectPool::KeyOf("Money"), "Money");
}

}  // namespace
