/*
 * Decides when a customer walks to a display table or to the way out, and where that walk ends.
 * MoveToTable's Condition() leaves its choice behind as the customer's wanted count, its target
 * table and destinationData; GetDestination() then turns that into a held spot and a position, so
 * it relies on a Condition() that returned true. Arriving at the table hands control to the
 * Interaction state. The walk out opens only after payment.
 */
#include "game/agents/CustomerMoveBehaviors.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/DestinationData.h"
#include "game/agents/DestinationPoint.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/ShoppingBag.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

MoveToTable::MoveToTable(int32_t weight, CustomerAI& customer_)
    : BehaviorMoveBase(weight, customer_), customer(customer_) {}

bool MoveToTable::Condition() {
  // Once paid, goods in a bag count as one: a customer who wanted more must not go shopping again.
  if (customer.CafeTable() || customer.IsFullHand() || customer.IsAllPayment()) return false;
  InGameDataManager* dataManager = ManagerTable::InGameDataManager();
  const ObjectData* data = dataManager ? dataManager->GetRandomData() : nullptr;
  if (!data) {
    customer.ReturnToPool();
    return false;
  }
  if (data->Type() == ChocoType::HotChocoCup) {
    // Range leaves out its upper bound, so the count becomes 1 or 2.
    customer.ForecChangeWantProductionCount(customer.App().GetRandom().Range(1, 3));
  } else if (data->NeedBoxObject() || data->MachineObject()) {
    customer.ForecChangeWantProductionCount(1);  // One box or candy cup: it takes its items inside.
  }
  Table* table = nullptr;
  if (!dataManager->TryGetTable(data->Type(), table)) return false;
  customer.SetTargetTable(table);
  destinationData = table->GetDestinationData();
  return destinationData && destinationData->CanUse();
}

Engine::Vector3 MoveToTable::GetDestination() {
  DestinationPoint* point = nullptr;
  if (!destinationData || !destinationData->GetEmptyPoint(point)) {
    // Stop(true) skips Exit(), which would otherwise send a customer without a spot on to
    // Interaction.
    if (StateBase* state = customer.CurState()) state->Stop(true);
    return customer.GetTransform().Position();
  }
  customer.SetPoint(point);
  return point->GetTransform().Position();
}

void MoveToTable::Exit() {
  BehaviorMoveBase::Exit();
  // The forced change goes through even if the Move state still counts as playing, and true keeps
  // the stop from running this Exit() a second time.
  customer.ForceChangeState(Const::StateType::Interaction, true);
  if (const Table* table = customer.TargetTable(); table && table->storage) {
    customer.LookAtRotate(table->storage->GetTransform().Position());
  }
}

MoveToExit::MoveToExit(int32_t weight, CustomerAI& customer_)
    : BehaviorMoveBase(weight, customer_), customer(customer_) {}

bool MoveToExit::Condition() {
  if (!customer.IsAllPayment()) return false;
  // With an empty hand Peek() gives nullptr, the cast keeps it nullptr and the count decides.
  // Loose goods on top keep the customer in the store.
  return dynamic_cast<const ShoppingBag*>(customer.Peek()) != nullptr || customer.OnHandCount() == 0;
}

Engine::Vector3 MoveToExit::GetDestination() {
  const InGameDataManager* dataManager = ManagerTable::InGameDataManager();
  const Engine::Transform* exitPoint = dataManager ? dataManager->ExitPoint() : nullptr;
  return exitPoint ? exitPoint->Position() : customer.GetTransform().Position();
}

}  // namespace Tavrin
