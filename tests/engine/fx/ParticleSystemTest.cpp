/*
 * Checks how ParticleSystem emits, ages, moves and removes particles. The fixture steps a
 * TestWorld by 0.125 s and turns off emission over time, so each test adds just the bursts or rate
 * it needs and can work out exact counts. Play starts the emission clock, stepping the world or
 * calling Simulate advances it, and Stop ends emission while living particles run on unless they
 * are cleared as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // An eighth of a second is exact in binary floating point, so four steps make exactly 0.5 s and
  // schedule boundaries are hit without rounding drift.
  ParticleSystemTest() : world(0.125f) {
    system = &world.Create("Effect").AddComponent<ParticleSystem>();
    system->rateOverTime = 0.0f;
    system->startLifetime = {1.0f, 1.0f};
  }
  TestWorld world;
  ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, PoolNeverGrowsPastMaxParticlesAndNeverMoves) {
  system->maxParticles = 50;
  // At 0.125 s a step this asks for 125 particles, well over the limit of 50, so the cap is under
  // pressure from the first step.
  system->rateOverTime = 1000.0f;
  system->looping = true;
  system->startLifetime = {0.5f, 2.0f};
  system->Play();
  world.Step();
  // Taken once the pool is in use. The same address after each later step shows that the storage
  // was not reallocated while particles died and were replaced.
  const Particle* storage = system->Particles().data();
  for (int i = 0; i < 40; ++i) {
    world.Step();
    ASSERT_LE(system->ParticleCount(), 50);
    ASSERT_EQ(system->Particles().data(), storage);
  }
  EXPECT_EQ(system->ParticleCount(), 50);
  EXPECT_EQ(system->Capacity(), 50);
}

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnTheirScheduleEachCycle) {
  system->duration = 1.0f;
  system->looping = true;
  // Longer than the 1.125 s simulated here, so no particle dies and the count equals the total
  // emitted.
  system->startLifetime = {10.0f, 10.0f};
  system->bursts = {{0.0f, 5}, {0.5f, 3}};
  // Gives 4 * 0.125 = 0.5 particles a step, so the fraction has to carry over between steps for a
  // whole one to appear every second step.
  system->rateOverTime = 4.0f;
  system->Play();
  world.Step();  // 0.125 s: the burst at 0, and half a particle of rate.
  EXPECT_EQ(system->ParticleCount(), 5);
  world.Step(3);  // 0.5 s: the second burst and 2 from the rate.
  EXPECT_EQ(system->ParticleCount(), 10);
  world.Step(4);  // 1.0 s: the cycle wraps; the burst at 0 comes at the next step.
  EXPECT_EQ(system->ParticleCount(), 12);
  // The burst at 0 adds 5 to the 12 already there; the rate has again gathered just half a
  // particle.
  world.Step();
  EXPECT_EQ(system->ParticleCount(), 17);
}

TEST_F(ParticleSystemTest, AOneShotStopsEmittingAfterItsDurationAndEndsWithItsParticles) {
  system->duration = 0.5f;
  system->startLifetime = {1.0f, 1.0f};
  system->bursts = {{0.0f, 4}};
  system->Play();
  world.Step(4);
  // Four steps reach the duration of 0.5 s. Emission is over, but the system counts as playing
  // until its last particle dies.
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_EQ(system->ParticleCount(), 4);
  world.Step(4);  // Emitted at age 0 in the first step: 0.875 s old now.
  EXPECT_EQ(system->ParticleCount(), 4);
  world.Step();  // A lifetime of 1 s is over.
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
  system->Play();  // Plays again from the start.
  world.Step();
  EXPECT_EQ(system->ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, ClearPlayAndStopAsTheEffectPlayerUsesThem) {
  system->bursts = {{0.0f, 6}};
  system->Play();
  world.Step();
  system->Play();  // Already playing: nothing happens.
  world.Step();
  EXPECT_EQ(system->ParticleCount(), 6);
  // Removes the particles without touching the playback state, so the system goes on playing.
  system->Clear();
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_TRUE(system->IsPlaying());
  system->Stop();
  system->Clear();
  // After Stop, Play starts over from time 0, so the burst fires again and gives 6 new particles.
  system->Play();
  world.Step();
  EXPECT_EQ(system->ParticleCount(), 6);
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_EQ(system->ParticleCount(), 6);  // Stop lets them live out their lives.
  system->Stop(true);
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesStartAsConfiguredFallWithGravityAndFade) {
  system->bursts = {{0.0f, 20}};
  system->startSpeed = {2.0f, 2.0f};
  system->startSize = {0.3f, 0.3f};
  system->startColor = Color(1, 0.5f, 0, 1);
  system->coneAngle = 20.0f;
  system->endAlpha = 0.0f;
  system->endSizeFactor = 2.0f;
  system->startLifetime = {2.0f, 2.0f};
  system->GetTransform().SetPosition({0, 1, 0});
  system->Play();
  // A step of zero length fires the burst at time 0 without ageing or moving anything, so the
  // start values can be checked as set.
  system->Simulate(0.0f);
  ASSERT_EQ(system->ParticleCount(), 20);
  for (const Particle& particle : system->Particles()) {
    EXPECT_EQ(particle.position, (Vector3{0, 1, 0}));
    EXPECT_NEAR(particle.velocity.Magnitude(), 2.0f, 1e-4f);
    // The cone opens around up. At its edge of 20 degrees the upward part of a speed of 2 is 2 *
    // cos(20), about 1.88, and it is larger nearer the axis.
    EXPECT_GE(particle.velocity.y, 2.0f * std::cos(20.0f * 3.14159265f / 180.0f) - 1e-4f);  // Inside the cone.
    EXPECT_EQ(particle.size, 0.3f);
  }
  const float startUp = system->Particles()[0].velocity.y;
  // Set after the burst, so it must act on particles that are already alive.
  system->gravityModifier = 1.0f;
  system->Simulate(1.0f);
  const Particle& later = system->Particles()[0];
  EXPECT_NEAR(later.velocity.y, startUp - ParticleSystem::Gravity, 1e-3f);
  // After 1 s of a 2 s life the particle is halfway: alpha goes from 1 towards 0 and reads 0.5,
  // and size is 0.3 * 1.5 = 0.45 on its way to twice the start size.
  EXPECT_NEAR(later.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(later.size, 0.45f, 1e-5f);
  EXPECT_EQ(later.color.g, 0.5f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldParticlesStayBehind) {
  ParticleSystem& worldSpace = world.Create("WorldEffect").AddComponent<ParticleSystem>();
  for (ParticleSystem* effect : {system, &worldSpace}) {
    effect->rateOverTime = 0.0f;
    // With no speed of their own, the particles can change x just by following the emitter.
    effect->startSpeed = {0.0f, 0.0f};
    effect->bursts = {{0.0f, 1}};
    effect->Play();
  }
  worldSpace.simulateInWorldSpace = true;
  world.Step();
  system->GetTransform().SetPosition({5, 0, 0});
  worldSpace.GetTransform().SetPosition({5, 0, 0});
  world.Step();
  EXPECT_NEAR(system->Particles()[0].position.x, 5.0f, 1e-5f);
  EXPECT_NEAR(worldSpace.Particles()[0].position.x, 0.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, SimulatesWithGameTimeOnlyWhileActive) {
  system->bursts = {{0.0f, 1}};
  system->duration = 5.0f;
  system->Play();
  world.App().GetClock().SetTimeScale(0.0f);
  world.Step(3);
  // With a time scale of 0 the frames still run, but the system's clock stands still.
  EXPECT_EQ(system->Time(), 0.0f);
  world.App().GetClock().SetTimeScale(1.0f);
  world.Step(2);
  // Two steps of 0.125 s, an exact sum, so plain equality is enough.
  EXPECT_EQ(system->Time(), 0.25f);
  system->GetGameObject().SetActive(false);
  world.Step(2);
  EXPECT_EQ(system->Time(), 0.25f);
}

}  // namespace
