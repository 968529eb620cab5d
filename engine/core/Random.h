#pragma once
// The one seedable random source of an application (xoshiro128**).
#include <cstdint>

namespace Engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) { SetSeed(seed); }
  void SetSeed(uint64_t seed);

  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float Value();
  uint32_t NextUInt();

 private:
  uint32_t state[4];
};

}  // namespace Engine
