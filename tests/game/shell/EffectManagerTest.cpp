/*
 * Plays effects through the manager in a test world and follows the instances from the pool onto a
 * parent transform and back again. The fixture loads a stage holding a pool, a manager with three
 * entries and a player; its tests call PlayEffect, step frames, then read the parent's children
 * and the pool's idle counts. Waiting is measured on the unscaled clock, so returns can be checked
 * even with game time stopped. The last test does without the fixture, because it needs a manager
 * that starts with no pool.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;
using Engine::Testing::LogCapture;
using Engine::Testing::TestWorld;

namespace {

/// A template whose particle system sits on a child, as authored effects usually have it.
const Engine::Template& RegisterEffect(Engine::Application& app, std::string name, float duration) {
  // Name and duration are captured by value because the registered builder can run after this
  // function's arguments are gone.
  return app.Templates().Register(name, [name, duration](Engine::Scene& scene) -> Engine::GameObject& {
    Engine::GameObject& root = scene.CreateGameObject(name);
    Engine::GameObject& child = scene.CreateGameObject("Particles", &root.GetTransform());
    auto& particles = child.AddComponent<Engine::ParticleSystem>();
    particles.duration = duration;
    particles.startLifetime = {3.0f, 3.0f};  // Outlives the cycle.
    return root;
  });
}

class EffectManagerTest : public ::testing::Test {
 protected:
  // The scene is loaded in the constructor body, when the members are already initialised:
  // BuildStage stores the addresses of sparkle and ring, so both templates must be registered by
  // then. The manager is looked up last, since the load is what creates it.
  EffectManagerTest() {
    world.App().Scenes().SetBuildList({
        {"Stage", [this](Engine::Scene& scene) { BuildStage(scene); }},
        {"Next", [](Engine::Scene&) {}},
    });
    world.App().Scenes().LoadSceneNow(0);
    effects = ManagerTable::EffectManager();
  }

  void BuildStage(Engine::Scene& scene) {
    Engine::GameObject& managers = scene.CreateGameObject("Managers");
    managers.AddComponent<ObjectPool>();
    auto& manager = managers.AddComponent<EffectManager>();
    // PlayerLevelUp is listed twice with different templates, so one call has to play both, while
    // ring also serves a second kind.
    manager.effects = {
        {EffectType::PlayerLevelUp, &sparkle}, {EffectType::AILevelUp, &ring}, {EffectType::PlayerLevelUp, &ring}};
    player = scene.CreateGameObject("Player");
    // Position and scale differ from the defaults on purpose: a local zero and one on an effect
    // then prove that it takes its place from the player, not that both happen to sit at the
    // origin.
    player->GetTransform().SetPosition({2, 0, 3});
    player->GetTransform().SetLocalScale({2, 2, 2});
  }

  // Returns the direct children in child order. The player is built without children of its own,
  // so whatever is found there was put there by the manager.
  std::vector<Engine::GameObject*> EffectsOn(const Engine::GameObject& parent) const {
    std::vector<Engine::GameObject*> found;
    for (const Engine::Transform* child : parent.GetTransform().Children()) found.push_back(&child->GetGameObject());
    return found;
  }
  // Steps whole frames until at least this much unscaled time has passed. The 1e-6 slack keeps a
  // rounding error in the summed frame times from costing one more frame.
  void StepReal(float seconds) {
    const double end = world.App().GetClock().UnscaledTime() + seconds - 1e-6;
    while (world.App().GetClock().UnscaledTime() < end) world.Step();
  }

  // Must stay the first member: the templates below are registered in this world during
  // initialisation, and it has to outlive the references to them.
  TestWorld world;
  const Engine::Template& sparkle = RegisterEffect(world.App(), "Sparkle", 1.0f);
  const Engine::Template& ring = RegisterEffect(world.App(), "Ring", 0.5f);
  // A Ref compares equal to nullptr once its object is destroyed, which the scene change test
  // relies on; a plain pointer would dangle.
  Engine::Ref<Engine::GameObject> player;
  EffectManager* effects = nullptr;
};

TEST_F(EffectManagerTest, EveryEntryOfTheKindPlaysOnTheParent) {
  ASSERT_NE(effects, nullptr);
  effects->PlayEffect(EffectType::PlayerLevelUp, player->GetTransform());

  const auto played = EffectsOn(*player);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0]->Name(), "Sparkle(Clone)");
  EXPECT_EQ(played[1]->Name(), "Ring(Clone)");
  for (Engine::GameObject* effect : played) {
    EXPECT_TRUE(effect->ActiveInHierarchy());
    EXPECT_EQ(effect->GetTransform().LocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(effect->GetTransform().LocalScale(), Engine::Vector3::One());
    // The particle system sits on the "Particles" child, so a search on the root alone would find
    // nothing.
    const auto* particles = effect->GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->IsPlaying());
  }
  effects->PlayEffect(EffectType::Clean, player->GetTransform());  // No entry: nothing.
  EXPECT_EQ(EffectsOn(*player).size(), 2u);
}

TEST_F(EffectManagerTest, EffectsReturnToThePoolAfterTheirDurationInRealTime) {
  ObjectPool* pool = ManagerTable::ObjectPool();
  world.App().GetClock().SetTimeScale(0.0f);  // A stopped game clock must not keep them out.
  effects->PlayEffect(EffectType::PlayerLevelUp, player->GetTransform());
  // Entries play in list order, so index 0 is the sparkle, the longer of the two effects.
  const Engine::Ref<Engine::GameObject> first = EffectsOn(*player)[0];

  StepReal(0.6f);  // The ring (0.5 s) is back, the sparkle (1 s) still plays.
  ASSERT_EQ(EffectsOn(*player).size(), 1u);
  EXPECT_EQ(EffectsOn(*player)[0], first.Get());
  // Both templates of a kind are pooled under the kind's name and not under their own, so the ring
  // counts as one idle "PlayerLevelUp" here and the sparkle makes it two later.
  EXPECT_EQ(pool->IdleCount("PlayerLevelUp"), 1u);

  // 0.6 s and 0.5 s add up to 1.1 s, just past the sparkle's 1 s.
  StepReal(0.5f);
  EXPECT_TRUE(EffectsOn(*player).empty());
  EXPECT_EQ(pool->IdleCount("PlayerLevelUp"), 2u);
  EXPECT_FALSE(first->ActiveSelf());
  // A returned instance hangs under the pool's holder for its key, so it no longer depends on the
  // player's life.
  EXPECT_EQ(first->GetTransform().Parent()->GetGameObject().Name(), "PlayerLevelUp BOX");
}

TEST_F(EffectManagerTest, APooledEffectPlaysAFreshCycleInPlace) {
  effects->PlayEffect(EffectType::AILevelUp, player->GetTransform());
  const Engine::Ref<Engine::GameObject> first = EffectsOn(*player)[0];
  StepReal(0.6f);  // Back in the pool, its long-lived particles still flying.
  ASSERT_FALSE(first->ActiveSelf());

  // The key has one idle instance, so this call must reuse it instead of making a copy.
  effects->PlayEffect(EffectType::AILevelUp, player->GetTransform());
  ASSERT_EQ(EffectsOn(*player).size(), 1u);
  EXPECT_EQ(EffectsOn(*player)[0], first.Get());
  EXPECT_EQ(first->GetTransform().LocalPosition(), Engine::Vector3::Zero());
  EXPECT_EQ(first->GetTransform().LocalScale(), Engine::Vector3::One());
  const auto* particles = first->GetComponentInChildren<Engine::ParticleSystem>();
  // The particles live 3 s but only about 0.6 s have passed, so a count of zero shows that the
  // replay cleared the old ones and restarted the cycle, rather than letting them age out.
  EXPECT_TRUE(particles->IsEmitting());
  EXPECT_EQ(particles->Time(), 0.0f);
  EXPECT_EQ(particles->ParticleCount(), 0);
}

TEST_F(EffectManagerTest, ASceneChangeBeforeTheReturnIsSafe) {
  effects->PlayEffect(EffectType::AILevelUp, player->GetTransform());
  LogCapture capture;
  // The ring is due back after 0.5 s, so the scene goes away while its return is still pending;
  // the 1 s of stepping below runs past that moment.
  world.App().Scenes().LoadScene(1);
  world.Step();
  EXPECT_EQ(player, nullptr);
  StepReal(1.0f);
  EXPECT_TRUE(capture.Errors().empty());
  EXPECT_EQ(ManagerTable::EffectManager(), nullptr);
}

TEST_F(EffectManagerTest, AnEffectWhoseParentDiesIsDroppedQuietly) {
  Engine::GameObject& staff = world.Create("Staff");
  effects->PlayEffect(EffectType::AILevelUp, staff.GetTransform());
  // The effect is a child of the staff object and dies with it, so there is nothing left to hand
  // back and the idle count stays at zero.
  world.App().Destroy(staff);
  LogCapture capture;
  StepReal(1.0f);
  EXPECT_TRUE(capture.Errors().empty());
  EXPECT_EQ(ManagerTable::ObjectPool()->IdleCount("AILevelUp"), 0u);
}

TEST(EffectManagerErrors, TemplatesWithoutParticlesOrAMissingPoolAreReported) {
  TestWorld world;
  const Engine::Template& plain = world.App().Templates().Register(
      "Plain", [](Engine::Scene& scene) -> Engine::GameObject& { return scene.CreateGameObject("Plain"); });
  auto& effects = world.Create("Effects").AddComponent<EffectManager>();
  effects.effects = {{EffectType::Clean, &plain}};
  Engine::GameObject& parent = world.Create("Parent");

  LogCapture capture;
  effects.PlayEffect(EffectType::Clean, parent.GetTransform());
  effects.PlayEffect(EffectType::Clean, parent.GetTransform());
  // Two calls without a pool leave a single error: the lack is reported once, not on each play.
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_NE(capture.Errors()[0].find("no object pool"), std::string::npos);

  auto& pool = world.Create("Pool").AddComponent<ObjectPool>();
  // The same manager finds the pool added since, so an earlier failed lookup does not stick.
  effects.PlayEffect(EffectType::Clean, parent.GetTransform());
  ASSERT_EQ(capture.Errors().size(), 2u);
  EXPECT_EQ(capture.Errors()[1], "Effect template Plain (Clean) has no particle system");
  EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
  // The instance is already taken from the pool when the missing particle system is noticed, so it
  // has to go back: none stays on the parent and one is idle.
  EXPECT_EQ(pool.IdleCount("Clean"), 1u);
}

}  // namespace
