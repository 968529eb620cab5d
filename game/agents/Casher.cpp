#include "game/agents/Casher.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/floor/Counter.h"

namespace Tavrin {

namespace {
constexpr float kTurnDuration = 0.3f;  ///< [s]
}

void Casher::LookAtCounter(Counter& counter) {
  if (isLookAt) return;
  isLookAt = true;
  Engine::Transform& transform = GetTransform();
  const Engine::Vector3 target = counter.GetTransform().Position();
  // Standing right on the counter's origin gives no direction to face.
  if ((target - transform.Position()).SqrMagnitude() > 1e-8f) {
    Engine::Tweens(*this).LookAt(transform, target, kTurnDuration, Engine::Vector3::Up());
  }
}

}  // namespace Tavrin
