#pragma once
// One live particle, as the renderer draws it (a camera-facing square), and the small value
// types a particle system is configured with.
#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

struct Particle {
  Vector3 position;   ///< World space, metres.
  Vector3 velocity;   ///< Metres per second.
  Color color;        ///< Current colour, alpha faded over the lifetime.
  float size = 0.0f;  ///< Current edge length, metres.
  float startSize = 0.0f;
  float startAlpha = 1.0f;
  float age = 0.0f;       ///< Seconds since it was emitted.
  float lifetime = 0.0f;  ///< Seconds it lives. [Limit: > 0]
};

/// A value drawn uniformly from min..max for each particle (min == max for a constant).
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

/// count particles at once, time seconds into each emission cycle.
struct ParticleBurst {
  float time = 0.0f;
  int32_t count = 0;
};

enum class ParticleShape : int32_t {
  Cone = 0,    ///< Directions within coneAngle of the emitter's axis, from a disc of radius.
  Sphere = 1,  ///< Any direction, from a ball of radius.
};
inline std::string_view ToString(ParticleShape shape) { return shape == ParticleShape::Cone ? "Cone" : "Sphere"; }

}  // namespace Engine
