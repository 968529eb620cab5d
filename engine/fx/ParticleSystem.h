#pragma once
// A particle effect on its object: emission over time and in bursts, simple physics (start speed,
// gravity) and a fade over each particle's life, simulated in LateUpdate with game time.
// - The pool is fixed: maxParticles records are reserved when the system first plays (or when
//   maxParticles has grown since), and emission beyond that is dropped, so steady play never
//   allocates per particle.
// - Particles are kept in world space. With simulateInWorldSpace off (the default) they follow
//   the emitter: when it moves, turns or scales, its live particles move with it.
// - Play starts a stopped system from the beginning of its cycle; on a playing system it does
//   nothing. Stop ends emission and lets the live particles finish (or clears them as well).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/fx/Particle.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {

class ParticleSystem : public Component {
 public:
  // Main module.
  float duration = 1.0f;  ///< Seconds of one emission cycle. [Limit: > 0]
  bool looping = false;
  bool playOnAwake = false;
  int32_t maxParticles = 100;            ///< Pool size. [Limit: 1..100000]
  FloatRange startLifetime{1.0f, 1.0f};  ///< Seconds.
  FloatRange startSpeed{2.0f, 2.0f};     ///< Metres per second along the emission direction.
  FloatRange startSize{0.2f, 0.2f};      ///< Metres.
  Color startColor = Color::White();
  float gravityModifier = 0.0f;  ///< Multiples of 9.81 m/s^2, pulling toward world -Y.
  bool simulateInWorldSpace = false;
  // Emission.
  float rateOverTime = 10.0f;  ///< Particles per second while emitting.
  std::vector<ParticleBurst> bursts;
  // Shape, in the emitter's local space.
  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25.0f;  ///< Degrees from the axis. [Limit: 0..90]
  float radius = 0.0f;      ///< Metres.
  Vector3 axis = Vector3::Up();
  // Over the lifetime: multipliers reached at the end of each particle's life.
  float endSizeFactor = 1.0f;
  float endAlpha = 1.0f;
  uint32_t randomSeed = 1;

  static constexpr float Gravity = 9.81f;
  static constexpr int32_t MaxParticlesLimit = 100000;

  void Play();
  /// Stops emitting; with clear the live particles go too.
  void Stop(bool clear = false);
  /// Removes every live particle (emission carries on if playing).
  void Clear();
  /// Switches the effect's object on and plays it again from the start: an opening or
  /// level-up burst.
  void Replay();

  /// Playing: emitting, or a finished one-shot whose particles still live. Stop ends it at once.
  bool IsPlaying() const { return playing; }
  bool IsEmitting() const { return emitting; }
  /// Seconds into the current emission cycle.
  float Time() const { return time; }
  int32_t ParticleCount() const { return static_cast<int32_t>(particles.size()); }
  /// Records reserved for particles.
  int32_t Capacity() const { return static_cast<int32_t>(particles.capacity()); }
  /// The live particles, for drawing. Valid until the next simulation step, Clear or Play.
  std::span<const Particle> Particles() const { return particles; }

  /// Moves the simulation on by seconds (LateUpdate does this with the frame's game time).
  void Simulate(float seconds);

  void Awake() override;
  void LateUpdate() override;

 private:
  void ReservePool();
  void Emit(int32_t count);
  void EmitCycle(float from, float to, bool includeStart, float seconds);
  void FollowEmitter();
  void Age(float seconds);

  std::vector<Particle> particles;
  Random random;
  Matrix4x4 lastLocalToWorld;
  float time = 0.0f;
  float emissionCarry = 0.0f;  ///< Fraction of a particle owed by the rate.
  bool playing = false;
  bool emitting = false;
  bool cycleStartPending = false;  ///< Bursts at time 0 of the cycle still to fire.
  bool hasLastMatrix = false;
};

}  // namespace Engine
