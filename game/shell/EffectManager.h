#pragma once
// Plays the stage's particle effects by kind. Effect objects come from the stage's object pool
// under the kind's name and go back to it once their particle system's duration has passed in
// real time, so a paused or slowed game clock does not keep them out. The return is a delayed
// call of this scene's tween runner: a scene change drops it together with the objects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/data/Enumerations.h"
#include "game/shell/KeyValuePair.h"

namespace Engine {
class Transform;
}

namespace Tavrin {

class EffectManager : public Engine::Component {
 public:
  /// Which template plays for which kind; every entry of a kind plays. A template's root or one
  /// of its children carries the particle system. Editor-set; templates live for the run.
  std::vector<KeyTypeValuePair<EffectType, const Engine::Template*>> effects;

  /// Plays every effect of that kind on parent (local origin, scale 1). A kind without an
  /// entry does nothing.
  void PlayEffect(EffectType key, Engine::Transform& parent);

 private:
  mutable bool reportedMissingPool = false;
};

}  // namespace Tavrin
