#pragma once
// How a clip moves its object, so that the renderer shows what the state machine does.
// - Curves: a few procedural channels (turn a part about an axis, scale it, bob it) keyed by
//   the clip's progress, each measured from the part's rest pose. A part is the animator's own
//   object (empty name) or its first descendant of that name. The rest pose is taken the first
//   time the animator poses, and every part returns to it in states that do not move it; give
//   curves a model part, not an object that game code moves itself.
// - Or a callable for anything else, given the animator's transform and the clip's progress.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Transform;

enum class PoseProperty : int32_t {
  RotateAbout = 0,  ///< Degrees about axis (in the part's rest frame).
  Scale = 1,        ///< Factor of the rest scale; axis weights each axis (1 = fully).
  Bob = 2,          ///< Metres along axis (in the parent's space) from the rest position.
};
std::string_view ToString(PoseProperty property);

struct PoseCurve {
  PoseProperty property = PoseProperty::RotateAbout;
  std::string part;  ///< Descendant's name; empty: the animator's own object.
  Vector3 axis = Vector3::Up();
  float from = 0.0f;  ///< Value at the clip's start (degrees, factor or metres).
  float to = 0.0f;    ///< Value at the clip's end.
  Ease ease = Ease::Linear;
  bool pingPong = false;  ///< There and back within one cycle (walk bob, pulses).

  /// The curve's value at progress 0..1 of a cycle.
  float ValueAt(float progress) const;
};

struct AnimationPose {
  std::vector<PoseCurve> curves;
  /// Called with the animator's transform and the progress 0..1 of the current cycle.
  std::function<void(Transform& self, float progress)> apply;

  bool IsEmpty() const { return curves.empty() && !apply; }
};

}  // namespace Engine
