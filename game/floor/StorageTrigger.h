#pragma once
// The volume of the storage room: the player inside it shows its capacity display and counts as
// in the stock area; leaving hides the display again. Other bodies are ignored.
#include "engine/core/Component.h"

namespace Engine {
class Collider;
}

namespace Tavrin {

class StorageTrigger : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Tavrin
