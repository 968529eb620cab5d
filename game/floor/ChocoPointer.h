#pragma once
// The fill indicator of a storage: a world-space panel whose radial fill shows how full the
// storage is, with the icon of the kind it holds. A storage without places shows an empty fill
// (the ratio reads 0 instead of dividing by zero).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Engine {
class Image;
struct Sprite;
}  // namespace Engine

namespace Tavrin {

class ChocoPointer : public Engine::Component {
 public:
  // Authored.
  Engine::Ref<Engine::Image> fillObj;    ///< Its fill amount shows the ratio.
  Engine::Ref<Engine::Image> needImage;  ///< Shows the kind's icon.

  static constexpr float FillSeconds = 0.1f;  ///< Length of the fill tween of Fill. [s]

  /// Shows sprite and sets the fill to curCount / maxCount at once.
  void Init(const Engine::Sprite& sprite, int32_t curCount, int32_t maxCount);
  /// Tweens the fill to count / maxCount over FillSeconds and marks the indicator held.
  void Fill(int32_t count, int32_t maxCount);

  float Ratio() const { return ratio; }
  bool IsHold() const { return isHold; }
  Engine::Vector3 OriginLocalScale() const { return originLocalScale; }

  void Awake() override;

 private:
  /// count / maxCount, 0 when there is no place.
  static float RatioOf(int32_t count, int32_t maxCount);

  Engine::Vector3 originLocalScale = Engine::Vector3::One();
  bool isHold = false;
  float ratio = 0.0f;  ///< [0..1]
};

}  // namespace Tavrin
