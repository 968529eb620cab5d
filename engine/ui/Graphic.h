#pragma once
// Base of everything a canvas draws (Image, Text): a tint colour and whether it takes touches.
// A graphic draws and takes touches only on an object with a RectTransform under a canvas.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class RectTransform;

class Graphic : public Component {
 public:
  /// Tint with alpha; alpha 0 draws nothing but still takes touches.
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  /// Whether touches stop at this graphic (and go to its handlers).
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }

  RectTransform* GetRectTransform() const;

 protected:
  explicit Graphic(bool raycastTargetByDefault) : raycastTarget(raycastTargetByDefault) {}

 private:
  Color color = Color::White();
  bool raycastTarget;
};

}  // namespace Engine
