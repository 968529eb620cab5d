#pragma once
// The look of a pad: its floor ring glows (the material's emissive rises) while a body the pad
// accepted stands on it, and fades back when it leaves.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Engine {
class MeshRenderer;
}

namespace Tavrin {

class FootHold;

class FootHoldGlow : public Engine::Component {
 public:
  // Set by the builder.
  Engine::Ref<FootHold> footHold;
  Engine::Ref<Engine::MeshRenderer> ring;
  Engine::Color glowColor = Engine::Color(0.45f, 0.4f, 0.25f);  ///< Emissive while stood on.
  float fadeSeconds = 0.15f;  ///< Time to rise from dark to full glow (and back). [s, > 0]

  /// 0 dark .. 1 full glow.
  float Level() const { return level; }

  void Update() override;

 private:
  float level = 0.0f;
};

}  // namespace Tavrin
