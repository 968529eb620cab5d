#pragma once
// The machine's pick-up pad: each firing hands one cup from the cup storage to the player, into
// the cart when it is shown, else onto the hand stack. A full player or one carrying trash gets
// nothing.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

class HotChocoFootHold : public FootHold {
 public:
  Engine::MeshPtr targetObjectMesh;            ///< The cup's mesh, looked up on the first entry.
  Engine::Ref<Engine::Transform> targetTrans;  ///< The cart place chosen last.
  Engine::Ref<Engine::Transform> trans;
  int32_t curTransIndex = 0;

  void OnEnter() override;
  void OnInvoke() override;
};

}  // namespace Tavrin
