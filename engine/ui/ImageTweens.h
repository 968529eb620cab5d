#pragma once
// Tweens of an image's colour, alpha and fill amount, on the tween runner of its scene. Each
// starts from the image's value at the moment it is created.
#include "engine/math/Color.h"
#include "engine/tween/TweenBuilder.h"

namespace Engine {

class Image;

TweenBuilder TweenColor(Image& image, Color to, float duration);
TweenBuilder TweenFade(Image& image, float alpha, float duration);
TweenBuilder TweenFillAmount(Image& image, float fillAmount, float duration);

}  // namespace Engine
