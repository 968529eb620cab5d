#pragma once
// What each kind of tween reads from and writes to its target (internal to engine/tween).
#include "engine/tween/TweenSlot.h"

namespace Engine::TweenDetail {

/// Reads the start value from the target when the tween starts.
void CaptureStart(TweenSlot& tween, Object& target);
/// Writes the value at eased progress (may leave 0..1); atEnd writes the exact end value.
void Apply(TweenSlot& tween, Object* target, float eased, bool atEnd);

}  // namespace Engine::TweenDetail
