#include "game/agents/StateBase.h"

#include <algorithm>

#include "game/agents/HFSMBase.h"
#include "game/shell/DebugManagement.h"

namespace Tavrin {

void StateBase::Enter() {
  if (isInit) return;
  GenerateBehavior();
  SortingByWeight();
  isInit = true;
}

void StateBase::Exit() { isPlaying = false; }

void StateBase::SelectBehavior() {
  for (const auto& behavior : behaviors) {
    if (!behavior->Condition()) continue;
    curBehavior = behavior.get();
    parentMachine->SetCurBehaviorKey(behavior->ToString());
    const uint32_t stopsBefore = stopCount;
    behavior->Enter();
    // An Enter() that stopped its own state (or forced another one) leaves this state not
    // playing, so the agent chooses again after its next wait instead of standing still for good.
    if (stopCount == stopsBefore && curBehavior == behavior.get()) isPlaying = true;
    DebugManagement::Debug("{0} Selected Behavior : {1}", parentMachine->GetGameObject().Name(), behavior->ToString());
    return;
  }
}

void StateBase::Play() {
  if (!curBehavior) return;
  if (isPlaying && curBehavior->EndCondition()) {
    Stop(false);
    return;
  }
  curBehavior->Logic();
}

void StateBase::Stop(bool ignoreExit) {
  ++stopCount;
  if (!ignoreExit && curBehavior) curBehavior->Exit();
  curBehavior = nullptr;
  isPlaying = false;
  parentMachine->SetCurBehaviorKey({});
}

void StateBase::SortingByWeight() {
  if (!compare) compare.emplace();
  const BehaviroComparer& comparer = *compare;
  std::stable_sort(behaviors.begin(), behaviors.end(),
                   [&comparer](const std::unique_ptr<BehaviorBase>& x, const std::unique_ptr<BehaviorBase>& y) {
                     return comparer.Compare(*x, *y) < 0;
                   });
}

}  // namespace Tavrin
