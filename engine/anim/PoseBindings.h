#pragma once
// The parts an animator's curves move, found once under the animator's object, with their rest
// pose. Each frame a part starts from its rest pose and the current state's curves are laid on
// top; only the properties some curve drives are written, so the rest stays with game code.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

class AnimatorController;
class Transform;

class PoseBindings {
 public:
  /// Finds every curve's part under root and takes its rest pose. A part that cannot be found is
  /// reported once (naming the controller, state and part) and its curves do nothing.
  void Bind(Transform& root, const AnimatorController& controller);
  bool IsBound() const { return bound; }
  /// Puts every part back in its rest pose and forgets the parts.
  void Release();
  /// Rest pose, then the curves of state at progress 0..1.
  void Apply(const AnimatorController& controller, int32_t state, float progress);

 private:
  static constexpr uint8_t kRotation = 1;
  static constexpr uint8_t kScale = 2;
  static constexpr uint8_t kPosition = 4;
  static uint8_t PropertyBit(PoseProperty property);

  struct Part {
    Ref<Transform> transform;
    uint8_t driven = 0;  ///< Properties some curve writes.
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restScale;
    Vector3 position;  ///< Working values of the current frame.
    Quaternion rotation;
    Vector3 scale;
  };

  std::vector<Part> parts;
  /// Index in parts of each curve, or -1; state s's curves are [stateCurves[s], stateCurves[s + 1]).
  /// Both keep their storage across Release, so binding a pooled object again allocates nothing.
  std::vector<int32_t> curveParts;
  std::vector<size_t> stateCurves;
  bool bound = false;
};

}  // namespace Engine
