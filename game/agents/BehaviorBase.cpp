/*
 * Supplies the shared steps of behaviours: weights give the order, and the walking and standing
 * kinds drive animation, navigation and target table through parentMachine.
 */
#include "game/agents/BehaviorBase.h"

#include "engine/core/TypeName.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/HFSMBase.h"

namespace Tavrin {

int32_t BehaviorBase::CompareTo(const BehaviorBase& other) const {
  // Compared rather than subtracted, so weights far apart cannot overflow: INT32_MIN against 1
  // still gives -1.
  if (weight < other.weight) return -1;
  return weight > other.weight ? 1 : 0;
}

const std::string& BehaviorBase::ToString() const { return Engine::TypeNameOf(typeid(*this)); }

void BehaviorMoveBase::Enter() {
  parentMachine->SetMoveAnimation(true);
  // Without a navigation agent only the animation starts, and GetDestination() is not called.
  if (Engine::NavMeshAgent* agent = parentMachine->Agent()) agent->SetDestination(GetDestination());
}

bool BehaviorMoveBase::EndCondition() { return parentMachine->IsArrive(); }

void BehaviorMoveBase::Exit() {
  parentMachine->SetMoveAnimation(false);
  if (Engine::NavMeshAgent* agent = parentMachine->Agent()) agent->SetVelocity(Engine::Vector3::Zero());
}

void BehaviorInteractionBase::Enter() { parentMachine->SetMoveAnimation(false); }

void BehaviorInteractionBase::Exit() {
  parentMachine->SetMoveAnimation(false);
  parentMachine->SetTargetTable(nullptr);
}

}  // namespace Tavrin
