#pragma once
// What an Image draws: a shape generated in code, or a named texture the renderer loads from
// assets. A plain value: it holds no GPU state; the renderer builds and caches the textures.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

enum class SpriteShape : int32_t {
  Solid = 0,             ///< Filled rectangle.
  RoundedRectangle = 1,  ///< Filled rectangle with rounded corners (cornerRadius).
  Circle = 2,            ///< Filled ellipse inscribed in the rect (a circle when the rect is square).
  Ring = 3,              ///< Circle outline of width borderThickness.
  Texture = 4,           ///< The image named textureName (icons).
};

constexpr std::string_view ToString(SpriteShape shape) {
  switch (shape) {
    case SpriteShape::Solid:
      return "Solid";
    case SpriteShape::RoundedRectangle:
      return "RoundedRectangle";
    case SpriteShape::Circle:
      return "Circle";
    case SpriteShape::Ring:
      return "Ring";
    case SpriteShape::Texture:
      return "Texture";
  }
  return "Unknown";
}

struct Sprite {
  SpriteShape shape = SpriteShape::Solid;
  float cornerRadius = 0.0f;     ///< RoundedRectangle corner radius, reference pixels. [>= 0]
  float borderThickness = 0.0f;  ///< Outline width of a Ring or RoundedRectangle (0: filled), reference pixels. [>= 0]
  std::string textureName;       ///< Texture: asset path of the image, for example "Icons/Coin".

  static Sprite Solid() { return {}; }
  static Sprite RoundedRectangle(float radius) { return {SpriteShape::RoundedRectangle, radius, 0.0f, {}}; }
  static Sprite Circle() { return {SpriteShape::Circle, 0.0f, 0.0f, {}}; }
  static Sprite Ring(float thickness) { return {SpriteShape::Ring, 0.0f, thickness, {}}; }
  static Sprite Texture(std::string name) { return {SpriteShape::Texture, 0.0f, 0.0f, std::move(name)}; }

  bool operator==(const Sprite&) const = default;
};

}  // namespace Engine
