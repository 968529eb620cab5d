#pragma once
// The stock-area floor volume: marks the player as inside the stock area while it stands on it.
#include "engine/core/Component.h"

namespace Engine {
class Collider;
}

namespace Tavrin {

class OfficeGround : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Tavrin
