/*
 * Turns a 64-bit seed into four 32-bit state words and draws repeatable numbers from them. The
 * integer range, Value and the float range each take one NextUInt step, so equal seeds with the
 * same order of calls give equal results.
 */
#include "engine/core/Random.h"

namespace Engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::SetSeed(uint64_t seed) {
  const uint64_t a = SplitMix(seed);
  const uint64_t b = SplitMix(seed);
  state[0] = static_cast<uint32_t>(a);
  state[1] = static_cast<uint32_t>(a >> 32);
  state[2] = static_cast<uint32_t>(b);
  state[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero forever, since xor, shift and rotate of zeros give zeros.
  if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::NextUInt() {
  const uint32_t result = RotateLeft(state[1] * 5, 7) * 9;
  const uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = RotateLeft(state[3], 11);
  return result;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // The high half of draw * span scales without a modulo: for Range(0, 6), a draw of 0x80000000
  // gives 3 and 0xFFFFFFFF gives 5.
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Engine
