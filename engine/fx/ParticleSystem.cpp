/*
 * Each Simulate step moves live particles with the emitter (unless simulateInWorldSpace is on),
 * ages them and then emits, so a fresh particle starts at the emitter's current pose with age
 * zero. Play reserves the pool and resets the cycle; Simulate splits the step at cycle ends and
 * passes each stretch to EmitCycle, which turns bursts and rate into counts for Emit. Live
 * particles are still simulated after Stop, until the pool is empty.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {

constexpr float MinimumDuration = 0.001f;
constexpr float MinimumLifetime = 0.001f;
constexpr int32_t MaxCyclesPerStep = 1000;  ///< Bounds the catch-up of a very long step.

}  // namespace

void ParticleSystem::Awake() {
  random.SetSeed((static_cast<uint64_t>(randomSeed) << 32) ^ InstanceSlot());
  if (playOnAwake) Play();
}

void ParticleSystem::ReservePool() {
  const auto wanted = static_cast<size_t>(std::clamp(maxParticles, 1, MaxParticlesLimit));
  if (particles.capacity() < wanted) particles.reserve(wanted);
}

void ParticleSystem::Play() {
  if (playing) return;
  ReservePool();
  time = 0.0f;
  emissionCarry = 0.0f;
  playing = true;
  emitting = true;
  cycleStartPending = true;
}

void ParticleSystem::Stop(bool clear) {
  emitting = false;
  playing = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Replay() {
  GetGameObject().SetActive(true);
  Clear();
  Play();
}

void ParticleSystem::LateUpdate() { Simulate(GetClock().DeltaTime()); }

void ParticleSystem::Simulate(float seconds) {
  seconds = std::max(0.0f, seconds);
  if (!playing && particles.empty()) {
    hasLastMatrix = false;
    return;
  }
  FollowEmitter();
  Age(seconds);
  if (emitting) {
    const float cycleLength = std::max(duration, MinimumDuration);
    float remaining = seconds;
    for (int32_t cycle = 0; cycle < MaxCyclesPerStep; ++cycle) {
      // Stops at the cycle end: with a duration of 1 and time at 0.9, a step of 0.25 spends 0.1
      // here and, when looping, 0.15 in a new cycle.
      const float step = std::min(remaining, cycleLength - time);
      EmitCycle(time, time + step, cycleStartPending, step);
      cycleStartPending = false;
      time += step;
      remaining -= step;
      if (time < cycleLength) break;
      if (!looping) {
        emitting = false;
        break;
      }
      time = 0.0f;
      cycleStartPending = true;
      // A step ending exactly on the cycle end leaves cycleStartPending set, so bursts at time 0
      // fire in the next step.
      if (remaining <= 0.0f) break;
    }
  }
  if (!emitting && particles.empty()) playing = false;
}

void ParticleSystem::FollowEmitter() {
  if (simulateInWorldSpace) return;
  const Matrix4x4& now = GetTransform().LocalToWorldMatrix();
  if (hasLastMatrix && !particles.empty()) {
    // Takes a point back into the emitter's old local space and out through the new one: an
    // emitter moved from x 1 to 3 carries a particle at 2 to 4.
    const Matrix4x4 delta = now * lastLocalToWorld.Inverse();
    for (Particle& particle : particles) {
      particle.position = delta.MultiplyPoint3x4(particle.position);
      particle.velocity = delta.MultiplyVector(particle.velocity);
    }
  }
  lastLocalToWorld = now;
  hasLastMatrix = true;
}

void ParticleSystem::Age(float seconds) {
  const float pull = Gravity * gravityModifier * seconds;
  size_t i = 0;
  while (i < particles.size()) {
    Particle& particle = particles[i];
    particle.age += seconds;
    if (particle.age >= particle.lifetime) {
      particle = particles.back();  // Order does not matter to the renderer: swap and pop.
      particles.pop_back();
      // The index stays put, because a particle moved into this slot has not been aged yet.
      continue;
    }
    particle.velocity.y -= pull;
    particle.position += particle.velocity * seconds;
    const float life = particle.age / particle.lifetime;
    particle.size = particle.startSize * (1.0f + (endSizeFactor - 1.0f) * life);
    particle.color.a = particle.startAlpha * (1.0f + (endAlpha - 1.0f) * life);
    ++i;
  }
}

void ParticleSystem::EmitCycle(float from, float to, bool includeStart, float seconds) {
  for (const ParticleBurst& burst : bursts) {
    // The range excludes from and includes to, so a burst on the border of two steps fires once;
    // includeStart lets in one at the very start of a cycle.
    if ((burst.time > from || (includeStart && burst.time == from)) && burst.time <= to) Emit(burst.count);
  }
  // At 10 per second and steps of 0.016 s, each step adds 0.16; the seventh reaches 1.12, emits
  // one particle and keeps 0.12.
  emissionCarry += std::max(0.0f, rateOverTime) * seconds;
  const float whole = std::floor(emissionCarry);
  emissionCarry -= whole;
  Emit(static_cast<int32_t>(whole));
}

void ParticleSystem::Emit(int32_t count) {
  // Capacity is part of the limit so that push_back never reallocates; a raised maxParticles takes
  // effect once Play reserves more.
  const size_t limit =
      std::min(particles.capacity(), static_cast<size_t>(std::clamp(maxParticles, 1, MaxParticlesLimit)));
  if (count <= 0 || particles.size() >= limit) return;
  const Transform& transform = GetTransform();
  const Vector3 origin = transform.Position();
  const Quaternion toWorld = transform.Rotation() * Quaternion::FromToRotation(Vector3::Up(), axis);
  const float cosCone = std::cos(Mathf::Clamp(coneAngle, 0.0f, 90.0f) * Mathf::Deg2Rad);
  for (int32_t n = 0; n < count && particles.size() < limit; ++n) {
    Vector3 direction;
    Vector3 offset;
    const float around = random.Value() * 2.0f * Mathf::Pi;
    if (shape == ParticleShape::Cone) {
      // Uniform over the spherical cap, and over the disc it starts from.
      const float cosTheta = 1.0f - random.Value() * (1.0f - cosCone);
      const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
      direction = {sinTheta * std::cos(around), cosTheta, sinTheta * std::sin(around)};
      // The square root evens out the area: a draw of 0.25 gives half the radius, which encloses a
      // quarter of the disc.
      const float distance = radius * std::sqrt(random.Value());
      const float discAngle = random.Value() * 2.0f * Mathf::Pi;
      offset = {distance * std::cos(discAngle), 0.0f, distance * std::sin(discAngle)};
    } else {
      const float z = random.Value() * 2.0f - 1.0f;
      const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = {ring * std::cos(around), z, ring * std::sin(around)};
      // The cube root does the same for volume: a draw of 0.125 gives half the radius.
      offset = direction * (radius * std::cbrt(random.Value()));
    }
    Particle particle;
    particle.position = origin + toWorld * offset;
    particle.velocity = toWorld * direction * random.Range(startSpeed.min, startSpeed.max);
    particle.lifetime = std::max(MinimumLifetime, random.Range(startLifetime.min, startLifetime.max));
    particle.startSize = random.Range(startSize.min, startSize.max);
    particle.size = particle.startSize;
    particle.color = startColor;
    particle.startAlpha = startColor.a;
    particles.push_back(particle);
  }
}

}  // namespace Engine
