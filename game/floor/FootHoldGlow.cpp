/*
 * Moves the glow level in a straight line towards 1 or 0 and touches the material only while the
 * level changes.
 */
#include "game/floor/FootHoldGlow.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/render/MeshRenderer.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

void FootHoldGlow::Update() {
  const FootHold* pad = footHold.Get();
  Engine::MeshRenderer* renderer = ring.Get();
  if (!pad || !renderer) return;
  const float target = pad->IsStayTrigger() ? 1.0f : 0.0f;
  if (level == target) return;
  const float step = fadeSeconds > 0.0f ? GetClock().DeltaTime() / fadeSeconds : 1.0f;
  // Clamping lands exactly on the target, which lets the equality test above end the fade.
  level = target > level ? std::min(target, level + step) : std::max(target, level - step);
  renderer->MutableMaterial().emissive =
      Engine::Color(glowColor.r * level, glowColor.g * level, glowColor.b * level, 1.0f);
}

}  // namespace Tavrin
