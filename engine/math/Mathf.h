#pragma once
// Scalar helpers shared by the whole engine.
//
// World convention (used everywhere): metres and seconds; Y is up, the floor is the x/z plane,
// Z is forward and X is right, a left-handed frame. Euler angles are degrees, applied in the
// order Z, then X, then Y (roll, pitch, yaw), and read back each in 0..360.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-5f;  ///< Length at or below which a vector normalises to zero.

constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
  return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }

/// True when a and b differ by less than a tolerance scaled to their size.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

/// Wraps an angle in degrees into 0..360.
inline float Repeat360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

/// Shortest signed difference from one angle to another, in degrees (-180..180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat360(target - current);
  return delta > 180.0f ? delta - 360.0f : delta;
}

/// Adds two 32-bit amounts, saturating at the limits instead of overflowing.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

/// Converts a double to int32 truncating toward zero; NaN reads as 0, out of range saturates.
constexpr int32_t TruncateToInt32(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace Engine::Mathf
