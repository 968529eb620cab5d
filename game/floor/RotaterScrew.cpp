/*
 * Scales the turn by frame time, so the speed does not depend on frame rate.
 */
#include "game/floor/RotaterScrew.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

namespace Tavrin {

void RotaterScrew::Update() { GetTransform().Rotate({rotationSpeed * GetClock().DeltaTime(), 0.0f, 0.0f}); }

}  // namespace Tavrin
