#pragma once
// Sunlight along its object's forward (+Z of the transform). The renderer uses the first enabled
// one of the active scene (then of the scene kept across loads); the scene's ambient colour is in
// its RenderList settings.
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace Engine {

class RenderList;

class DirectionalLight final : public Component {
 public:
  Color LightColor() const { return color; }
  void SetColor(Color value) { color = value; }
  /// Multiplies the colour. [Limit: >= 0]
  float Intensity() const { return intensity; }
  void SetIntensity(float value) { intensity = value > 0.0f ? value : 0.0f; }
  /// Unit direction the light travels, in world space.
  Vector3 Direction() const { return GetTransform().Forward(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderList;
  Color color = Color::FromHex(0xFFF6E8);
  float intensity = 0.45f;  ///< With the default ambient, faces turned to the light come out near full colour.
  RenderList* listedIn = nullptr;
};

}  // namespace Engine
