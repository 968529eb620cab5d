#pragma once
// Warms the stage's object pool with what the store holds when it is full, so play takes warmed
// objects instead of building new ones while the store fills. Once the scene data is ready:
// - every storage of the stage (closed ones too) asks for three times its places of its kind:
//   each place can be refilled while its last items are still in hands, on their way, packed or
//   in customers' bags (with eight staff twice the places ran dry after ten minutes, and a
//   dry key makes its spares all in one frame);
// - every counter asks for a money pile's layout of notes.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tavrin {

class PoolWarmer : public Engine::Component {
 public:
  static constexpr int32_t CopiesPerPlace = 3;

  void Start() override;

 private:
  Engine::Routine WarmWhenReady();
};

}  // namespace Tavrin
