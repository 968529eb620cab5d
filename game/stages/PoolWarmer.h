#pragma once
// Warms the stage's object pool with what the store holds when it is full, so play takes warmed
// objects instead of building new ones while the store fills. Once the scene data is ready:
// - every storage of the stage (closed ones too) asks for twice its places of its kind: each
//   place can be refilled while its last item is still in a hand, on its way or being packed;
// - every counter asks for a money pile's layout of notes.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tavrin {

class PoolWarmer : public Engine::Component {
 public:
  static constexpr int32_t CopiesPerPlace = 2;

  void Start() override;

 private:
  Engine::Routine WarmWhenReady();
};

}  // namespace Tavrin
