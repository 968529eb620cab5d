#pragma once
// A marker on the station's small machine models; it has no behaviour.
#include "engine/core/Component.h"

namespace Tavrin {

class MiniMachineManager : public Engine::Component {};

}  // namespace Tavrin
