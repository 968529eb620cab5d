/*
 * Finds agents that stay in one behaviour and near one spot for too long without a good reason.
 * Each watched agent has an anchor, a behaviour and a start time, which are reset whenever it
 * moves on, is inactive or waits by design. Once the limit is passed, a record is opened in the
 * caller's list and its duration grows until the next reset.
 */
#include "game/sim/StuckAgentWatch.h"

#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "game/agents/CheckoutBehaviors.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/HFSMBase.h"
#include "game/agents/VendorBehaviors.h"
#include "game/floor/Counter.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"
#include "game/sim/WalkRoute.h"

namespace Tavrin::Sim {

namespace {

constexpr int32_t RefreshFrames = 60;  ///< New agents (hires, pooled customers) are found this often.

// The item on top of the agent's hands decides which counter it means. Empty hands, no data
// manager or no such counter all count as unstaffed.
bool CounterOfHandsIsUnstaffed(const HFSMBase& agent) {
  const InteractionObjectBase* top = agent.Peek();
  InGameDataManager* data = ManagerTable::InGameDataManager();
  Counter* counter = top && data ? data->GetCounterByType(top->CounterType()) : nullptr;
  return !counter || !counter->IsPlayerOnCounter();
}

}  // namespace

bool StuckAgentWatch::IsWaitingByDesign(const HFSMBase& agent) {
  const std::string_view behavior = agent.CurBehaviorKey();
  switch (agent.myType) {
    case Const::StaffType::Casher:
      return true;
    case Const::StaffType::Vendor:
      return behavior == Engine::TypeName<MoveToWaitPoint>();
    case Const::StaffType::Customer:
      // A paying customer is judged by the counter alone; the return skips the table test below.
      if (behavior == Engine::TypeName<InteractionPayMent>() || behavior == Engine::TypeName<MoveToCounter>()) {
        return CounterOfHandsIsUnstaffed(agent);
      }
      break;
    case Const::StaffType::Production:
      break;
  }
  // Reached by production staff and by customers who aren't paying: an empty target table is a
  // reason to stand still, and no table is not.
  const Table* table = agent.TargetTable();
  return table && table->Stoage().GetObjectCount() <= 0;
}

void StuckAgentWatch::Refresh(Engine::Application& app) {
  for (HFSMBase* agent : app.FindObjectsOfType<HFSMBase>(true)) {
    bool known = false;
    for (const Watched& entry : watched) known = known || entry.agent.Get() == agent;
    // The empty behaviour makes the agent's first observation a reset, so its time starts there.
    // Entries aren't removed here, and the scan above keeps an agent from being added twice.
    if (!known) watched.push_back({Engine::Ref<HFSMBase>(agent), agent->GetTransform().Position(), "", 0.0f, -1});
  }
}

void StuckAgentWatch::Observe(Engine::Application& app, float now, std::vector<StuckAgent>& stuck) {
  if (--framesToRefresh <= 0) {
    Refresh(app);
    framesToRefresh = RefreshFrames;
  }
  for (Watched& entry : watched) {
    const HFSMBase* agent = entry.agent.Get();
    const bool active = agent && agent->GetGameObject().ActiveInHierarchy();
    const Engine::Vector3 position = active ? agent->GetTransform().Position() : entry.anchor;
    const std::string_view behavior = active ? agent->CurBehaviorKey() : std::string_view{};
    // The order matters: !active comes first, so agent is not dereferenced when it is null. The
    // anchor stays put between resets, so slow steps add up until they exceed MoveMetres.
    const bool movedOn = !active || behavior != entry.behavior || FloorDistance(position, entry.anchor) > MoveMetres ||
                         behavior.empty() || IsWaitingByDesign(*agent);
    if (movedOn) {
      // Closes the record, keeping its last duration; getting stuck again opens a new one.
      entry.record = -1;
      entry.anchor = position;
      entry.behavior.assign(behavior);  // Reuses its room: this runs for most agents every frame.
      entry.since = now;
      continue;
    }
    if (now - entry.since <= StuckSeconds) continue;
    // With a limit of 60 s and since at 100, the record opens on the first frame after 160. It is
    // kept as an index because push_back may move the elements, so the caller must pass the same
    // list each time and not reorder it.
    if (entry.record < 0) {
      entry.record = static_cast<int32_t>(stuck.size());
      StuckAgent record;
      record.agent = agent->GetGameObject().Name();
      record.kind = std::string(Tavrin::ToString(agent->myType));
      record.state = agent->CurStateKey();
      record.behavior = entry.behavior;
      record.since = entry.since;
      record.at = position;
      stuck.push_back(record);
    }
    stuck[static_cast<size_t>(entry.record)].seconds = now - entry.since;
  }
}

}  // namespace Tavrin::Sim
