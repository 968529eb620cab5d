#pragma once
// A sprite (a generated shape or a named texture) stretched over the element's rectangle,
// tinted, whole or partly filled.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class Image final : public Graphic {
 public:
  Image() : Graphic(true) {}
  explicit Image(Sprite sprite_, Color color = Color::White()) : Graphic(true), sprite(std::move(sprite_)) {
    SetColor(color);
  }

  static constexpr size_t TextureNameRoom = 63;  ///< Characters; longer than any asset path we ship.

  const Sprite& GetSprite() const { return sprite; }
  /// A copy reuses the texture name's storage, which the first longer name makes room enough
  /// for any: an image that switches between sprites allocates once at most, and none in play
  /// after ReserveTextureName.
  void SetSprite(const Sprite& value) {
    if (value.textureName.size() > sprite.textureName.capacity())
      sprite.textureName.reserve(std::max<size_t>(value.textureName.size(), TextureNameRoom));
    sprite = value;
  }
  void SetSprite(Sprite&& value) { sprite = std::move(value); }
  /// Makes the room of TextureNameRoom for the names SetSprite copies in (an image built to
  /// switch sprites in play, such as a balloon).
  void ReserveTextureName() { sprite.textureName.reserve(TextureNameRoom); }

  ImageType Type() const { return type; }
  void SetType(ImageType value) { type = value; }
  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value) { fillMethod = value; }
  /// Share of the rect shown when filled. [0..1, clamped]
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value) { fillAmount = Mathf::Clamp01(value); }
  /// Where the fill starts; see FillOrigin for the values of each method.
  int32_t FillOrigin() const { return fillOrigin; }
  void SetFillOrigin(int32_t value) { fillOrigin = value; }
  /// Radial fills: grows clockwise (true) or counter-clockwise.
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value) { fillClockwise = value; }
  /// Fits the sprite's aspect inside the rect instead of stretching it.
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool value) { preserveAspect = value; }

 private:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
};

}  // namespace Engine
