/*
 * Each function reads the image's current value as the start and passes the scene's runner a
 * setter that writes every step back.
 */
#include "engine/ui/ImageTweens.h"

#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"

namespace Engine {

// Setters capture the image by pointer: the runner calls them only while the image lives.

TweenBuilder TweenColor(Image& image, Color to, float duration) {
  Image* target = &image;
  return Tweens(image).To(image, image.GetColor(), to, duration, [target](Color value) { target->SetColor(value); });
}

TweenBuilder TweenFade(Image& image, float alpha, float duration) {
  Image* target = &image;
  // Only alpha is animated: each step rereads the colour, so red, green and blue set meanwhile
  // survive.
  return Tweens(image).To(image, image.GetColor().a, alpha, duration,
                          [target](float value) { target->SetColor(target->GetColor().WithAlpha(value)); });
}

TweenBuilder TweenFillAmount(Image& image, float fillAmount, float duration) {
  Image* target = &image;
  // SetFillAmount clamps every step, so values beyond 1 show a full image.
  return Tweens(image).To(image, image.FillAmount(), fillAmount, duration,
                          [target](float value) { target->SetFillAmount(value); });
}

}  // namespace Engine
