#pragma once
// Collects the pads on its own object when created; nothing else reads the list.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tavrin {

class FootHold;

class FootHoldManage : public Engine::Component {
 public:
  const std::vector<Engine::Ref<FootHold>>& FootHolds() const { return footHolds; }

  void Awake() override;

 private:
  std::vector<Engine::Ref<FootHold>> footHolds;
};

}  // namespace Tavrin
