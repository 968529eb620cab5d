/*
 * Stores a colour as four plain floats with componentwise arithmetic. Channels are never clamped,
 * so values outside 0..1 pass through; only Lerp limits its factor.
 */
#pragma once
#include <cstdint>

#include "engine/math/Mathf.h"

namespace Engine {

/// Linear RGBA colour, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  /// Colour from 0xRRGGBB and an alpha.
  static constexpr Color FromHex(uint32_t rgb, float alpha = 1.0f) {
    // Each byte is divided by 255 with no gamma conversion, and bits above the lowest 24 are
    // ignored: 0xFF8000 gives r 1, g about 0.502, b 0.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
  // Alpha multiplies as well: two colours with alpha 0.5 give 0.25.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  static constexpr Color Lerp(Color x, Color y, float t) {
    // A t of 1.5 acts as 1, so the blend does not run past y.
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

}  // namespace Engine
