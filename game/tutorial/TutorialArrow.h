#pragma once
// The pointer at the player's feet that turns towards the current tutorial point.
// - When it first runs it waits for the tutorial manager to finish starting, then hides itself
//   when the tutorial is over, else points at the current point.
// - Late in every frame (after all movement) it turns arrowBody to look from parent to target,
//   keeping parent's up.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Tavrin {

class TutorialArrow : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> parent;      ///< The node the arrow turns around (the player).
  Engine::Ref<Engine::GameObject> arrowBody;  ///< The visible arrow that is rotated.
  float angle = 0.0f;                         ///< Kept for authored data; nothing reads it.

  void SetTarget(Engine::Transform* newTarget) { target = newTarget; }
  Engine::Transform* Target() const { return target.Get(); }
  /// The last pointing direction: unit length, or zero when parent and target coincide.
  Engine::Vector3 Direction() const { return direction; }

  void Start() override;
  void LateUpdate() override;

 private:
  Engine::Routine WaitForTutorial();

  Engine::Ref<Engine::Transform> target;
  Engine::Vector3 direction;
};

}  // namespace Tavrin
