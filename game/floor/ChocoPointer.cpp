/*
 * Drives a storage's fill indicator: Init sets icon and fill at once, Fill moves the picture to a
 * new ratio by tween.
 */
#include "game/floor/ChocoPointer.h"

#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/Sprite.h"

namespace Tavrin {

void ChocoPointer::Awake() { originLocalScale = Engine::Vector3::One(); }

float ChocoPointer::RatioOf(int32_t count, int32_t maxCount) {
  return maxCount > 0 ? static_cast<float>(count) / static_cast<float>(maxCount) : 0.0f;
}

void ChocoPointer::Init(const Engine::Sprite& sprite, int32_t curCount, int32_t maxCount) {
  if (Engine::Image* icon = needImage.Get()) icon->SetSprite(sprite);
  ratio = RatioOf(curCount, maxCount);
  if (Engine::Image* fill = fillObj.Get()) fill->SetFillAmount(ratio);
}

void ChocoPointer::Fill(int32_t count, int32_t maxCount) {
  // The ratio takes its target at once while the picture follows: 3 of 12 makes Ratio() 0.25
  // before the tween ends.
  ratio = RatioOf(count, maxCount);
  if (Engine::Image* fill = fillObj.Get()) Engine::TweenFillAmount(*fill, ratio, FillSeconds);
  isHold = true;
}

}  // namespace Tavrin
