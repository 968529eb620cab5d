#pragma once
// Watches every agent of the running stage for one that is stuck: in the same behaviour, without
// moving, for longer than StuckSeconds. Waits the store means to have do not count: a customer
// whose counter nobody staffs, a customer or a staff member at an empty table or shelf, a
// cashier at its till, a vendor at its waiting point.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/sim/SimTimeline.h"

namespace Engine {
class Application;
}

namespace Tavrin {
class HFSMBase;
}

namespace Tavrin::Sim {

class StuckAgentWatch {
 public:
  static constexpr float StuckSeconds = 60.0f;
  static constexpr float MoveMetres = 0.5f;  ///< Moving this far counts as moving on. [m]

  /// One look at every agent at game time now; agents found stuck go to stuck (a record is
  /// added once an agent passes StuckSeconds and is lengthened until it moves on).
  void Observe(Engine::Application& app, float now, std::vector<StuckAgent>& stuck);

 private:
  struct Watched {
    Engine::Ref<HFSMBase> agent;
    Engine::Vector3 anchor;  ///< Where it stood when the current behaviour was seen first.
    std::string behavior;
    float since = 0.0f;   ///< [s]
    int32_t record = -1;  ///< Its entry in the stuck list while stuck.
  };
  void Refresh(Engine::Application& app);
  static bool IsWaitingByDesign(const HFSMBase& agent);

  std::vector<Watched> watched;
  int32_t framesToRefresh = 0;
};

}  // namespace Tavrin::Sim
