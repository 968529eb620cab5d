/*
 * Binds pose curves to transforms and drives them. Bind looks up the transform of each curve and
 * records its rest pose, Apply rebuilds the pose of one state from that rest pose, and Release
 * writes the rest pose back. The curves of all states lie in one flat index list, so Apply has to
 * be given the same controller as the last Bind.
 */
#include "engine/anim/PoseBindings.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// Searches depth first and never tests root itself. A match deep under the first child wins over a
// direct child that comes later, so duplicate names resolve by child order.
Transform* FindDescendant(Transform& root, std::string_view name) {
  for (Transform* child : root.Children()) {
    if (child->GetGameObject().Name() == name) return child;
    if (Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

uint8_t PoseBindings::PropertyBit(PoseProperty property) {
  switch (property) {
    case PoseProperty::RotateAbout:
      return kRotation;
    case PoseProperty::Scale:
      return kScale;
    case PoseProperty::Bob:
      return kPosition;
  }
  return 0;
}

void PoseBindings::Bind(Transform& root, const AnimatorController& controller) {
  // Puts parts of an earlier binding back first; otherwise a half-animated pose would be recorded
  // below as the rest pose.
  Release();
  bound = true;
  const auto& states = controller.States();
  for (size_t s = 0; s < states.size(); ++s) {
    const auto& curves = states[s].pose.curves;
    const size_t first = curveParts.size();
    stateCurves.push_back(first);
    // Slots start at -1, so a curve whose part is not found keeps -1 and Apply skips it.
    curveParts.resize(first + curves.size(), -1);
    for (size_t c = 0; c < curves.size(); ++c) {
      const PoseCurve& curve = curves[c];
      Transform* part = curve.part.empty() ? &root : FindDescendant(root, curve.part);
      if (!part) {
        Log::Error("Animator controller {0}: state '{1}' moves part '{2}', which {3} does not have", controller.Name(),
                   states[s].name, curve.part, root.GetGameObject().Name());
        continue;
      }
      int32_t index = -1;
      // Curves of any state that move the same transform share one entry, so its rest pose is
      // taken once.
      for (size_t p = 0; p < parts.size(); ++p) {
        if (parts[p].transform.Get() == part) index = static_cast<int32_t>(p);
      }
      if (index < 0) {
        Part added;
        added.transform = part;
        added.restPosition = part->LocalPosition();
        added.restRotation = part->LocalRotation();
        added.restScale = part->LocalScale();
        parts.push_back(added);
        index = static_cast<int32_t>(parts.size() - 1);
      }
      parts[static_cast<size_t>(index)].driven |= PropertyBit(curve.property);
      curveParts[first + c] = index;
    }
  }
  // The closing entry gives the last state an end: states with 2, 0 and 3 curves give 0, 2, 2, 5.
  stateCurves.push_back(curveParts.size());
}

void PoseBindings::Release() {
  for (const Part& part : parts) {
    Transform* transform = part.transform.Get();
    if (!transform) continue;
    // Properties that no curve drives are left as game code set them.
    if (part.driven & kPosition) transform->SetLocalPosition(part.restPosition);
    if (part.driven & kRotation) transform->SetLocalRotation(part.restRotation);
    if (part.driven & kScale) transform->SetLocalScale(part.restScale);
  }
  parts.clear();
  curveParts.clear();
  stateCurves.clear();
  bound = false;
}

void PoseBindings::Apply(const AnimatorController& controller, int32_t state, float progress) {
  if (parts.empty()) return;
  // Starting from rest each time keeps curves from piling up over frames.
  for (Part& part : parts) {
    part.position = part.restPosition;
    part.rotation = part.restRotation;
    part.scale = part.restScale;
  }
  // A state outside the bound range, such as -1, leaves the parts at rest.
  if (state >= 0 && static_cast<size_t>(state) + 1 < stateCurves.size()) {
    const auto& curves = controller.States()[static_cast<size_t>(state)].pose.curves;
    const size_t first = stateCurves[static_cast<size_t>(state)];
    const size_t end = stateCurves[static_cast<size_t>(state) + 1];
    for (size_t c = 0; c < curves.size() && first + c < end; ++c) {
      const int32_t index = curveParts[first + c];
      if (index < 0) continue;
      Part& part = parts[static_cast<size_t>(index)];
      const PoseCurve& curve = curves[c];
      const float value = curve.ValueAt(progress);
      switch (curve.property) {
        case PoseProperty::RotateAbout:
          // Rotation curves on one part combine in list order, and changing that order can change
          // the result.
          part.rotation = part.rotation * Quaternion::AngleAxis(value, curve.axis);
          break;
        case PoseProperty::Scale:
          // Each axis component weights the factor: value 1.5 with axis (1, 0, 0) gives 1.5, 1 and
          // 1.
          part.scale = Vector3::Scale(
              part.scale, Vector3{1.0f + (value - 1.0f) * curve.axis.x, 1.0f + (value - 1.0f) * curve.axis.y,
                                  1.0f + (value - 1.0f) * curve.axis.z});
          break;
        case PoseProperty::Bob:
          part.position += curve.axis * value;
          break;
      }
    }
  }
  // driven covers the curves of all states, so a part moved only by another state returns to rest
  // here.
  for (const Part& part : parts) {
    Transform* transform = part.transform.Get();
    if (!transform) continue;
    if (part.driven & kPosition) transform->SetLocalPosition(part.position);
    if (part.driven & kRotation) transform->SetLocalRotation(part.rotation);
    if (part.driven & kScale) transform->SetLocalScale(part.scale);
  }
}

}  // namespace Engine
