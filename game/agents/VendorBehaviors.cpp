/*
 * Drives a vendor's round between walking and filling. The walk's Condition() picks a shelf, its
 * Exit() hands that shelf to the vendor and asks for "Interaction", and the fill copies it, tops
 * it up in one step and asks for "Move" again. When no shelf has room, the vendor walks to its
 * wait point instead.
 */
#include "game/agents/VendorBehaviors.h"

#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/agents/StaffBehaviorHelpers.h"
#include "game/agents/VendorAI.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

MoveToShlefVendor::MoveToShlefVendor(int32_t weight_, VendorAI& vendor_)
    : BehaviorMoveBase(weight_, vendor_), vendor(vendor_) {}

bool MoveToShlefVendor::Condition() {
  Shelf* found = nullptr;
  const bool needsFilling = vendor.NotFill(found);
  // Stored even when the search fails, which clears a shelf kept from an earlier check.
  shelf = found;
  return needsFilling;
}

void MoveToShlefVendor::Enter() {
  BehaviorMoveBase::Enter();
  StaffBehavior::SetMoveType(vendor, 1.0f);
  closest = ShelfReach;
  heldUp = 0.0f;
}

Engine::Vector3 MoveToShlefVendor::GetDestination() {
  Shelf* target = shelf.Get();
  // A shelf that vanishes mid-walk turns the vendor's own position into the goal, so the distance
  // reads 0 and the held-up timer can still end the walk.
  if (!target) return vendor.GetTransform().Position();
  return StaffBehavior::SlotZeroOr(target->GetDestinationData(), target->GetTransform().Position());
}

void MoveToShlefVendor::Logic() {
  constexpr float Headway = 0.05f;  // [m]
  const Engine::Vector3 offset = GetDestination() - vendor.GetTransform().Position();
  const float distance = Engine::Vector3{offset.x, 0.0f, offset.z}.Magnitude();
  // Small steps add up because closest moves only on real headway. From 2.0 m, reaching 1.94 m
  // resets the timer; the next reset needs less than 1.89 m.
  if (distance < closest - Headway) {
    closest = distance;
    heldUp = 0.0f;
  } else if (distance <= ShelfReach) {
    // Time blocked beyond ShelfReach is not counted, so a vendor stuck far away does not pass as
    // arrived.
    heldUp += vendor.GetClock().FixedDeltaTime();
  }
}

bool MoveToShlefVendor::EndCondition() { return BehaviorMoveBase::EndCondition() || heldUp >= HeldUpSeconds; }

void MoveToShlefVendor::Exit() {
  BehaviorMoveBase::Exit();
  vendor.ForceChangeState(Const::StateType::Interaction, true);
  StaffBehavior::SetMoveType(vendor, 1.0f);
  vendor.SetTargetShelf(shelf.Get());
  shelf = nullptr;
}

MoveToWaitPoint::MoveToWaitPoint(int32_t weight_, VendorAI& vendor_)
    : BehaviorMoveBase(weight_, vendor_), vendor(vendor_) {}

// The exact opposite of MoveToShlefVendor's test, so at any moment just one of the two walks
// applies.
bool MoveToWaitPoint::Condition() {
  Shelf* ignored = nullptr;
  return !vendor.NotFill(ignored);
}

void MoveToWaitPoint::Enter() {
  BehaviorMoveBase::Enter();
  StaffBehavior::SetMoveType(vendor, 1.0f);
}

Engine::Vector3 MoveToWaitPoint::GetDestination() {
  const Engine::Transform* point = vendor.WaitPoint();
  return point ? point->Position() : vendor.GetTransform().Position();
}

InteractionGiveVendor::InteractionGiveVendor(int32_t weight_, VendorAI& vendor_)
    : BehaviorInteractionBase(weight_, vendor_), vendor(vendor_) {}

bool InteractionGiveVendor::Condition() {
  targetShelf = vendor.Shelf();
  return static_cast<bool>(targetShelf);
}

void InteractionGiveVendor::Logic() {
  // Keeps later steps from filling again before Exit() clears the flag.
  if (endLogic) return;
  Shelf* shelf = targetShelf.Get();
  // Someone else filled it on the way (or it is gone): nothing is left to do here.
  if (!shelf || shelf->IsFull()) {
    endLogic = true;
    return;
  }
  ObjectPool* pool = ManagerTable::ObjectPool();
  const Engine::Transform* supply = vendor.CreateTrans();
  const Engine::Vector3 start = supply ? supply->Position() : vendor.GetTransform().Position();
  // Bounds the loop even if pushing never makes the shelf full: 3 free places allow at most 4
  // items. The 64-bit type keeps the + 1 from overflowing.
  const int64_t attempts = static_cast<int64_t>(shelf->GetReaminCount()) + 1;
  for (int64_t i = 0; i < attempts && !shelf->IsFull(); ++i) {
    const ObjectData* definition = shelf->IsChangeMesh() ? shelf->GetData() : shelf->TargetObjectData();
    const Engine::Template* source = definition ? vendor.App().Templates().Find(definition->Template()) : nullptr;
    InteractionObjectBase* item = nullptr;
    if (pool && source) {
      Engine::GameObject& object =
          pool->CreateObject(definition->Template(), *source, start, Engine::Quaternion::Identity());
      item = object.GetComponent<InteractionObjectBase>();
      // An object lacking the item component cannot be shelved, so it goes back to the pool at
      // once.
      if (!item) pool->DestroyObject(definition->Template(), object);
    }
    if (!item) {
      // The flag is never cleared, so repeated failures log one error per behaviour object.
      if (!reportedMissingItem) {
        Engine::Log::Error("Vendor {0}: no item can be made for shelf {1}", vendor.GetGameObject().Name(),
                           shelf->GetGameObject().Name());
        reportedMissingItem = true;
      }
      vendor.ForceChangeState(Const::StateType::Move, false);
      return;
    }
    item->GetTransform().SetParent(&shelf->GetTransform(), true);
    item->GetTransform().SetLocalScale(Engine::Vector3::One());
    Engine::Transform* place = shelf->GetTargetTrans();
    item->Init(MoveType::Bezier, place ? place : &shelf->GetTransform(), StaffBehavior::HandoverSpeed, true,
               shelf->GetTargetRot());
    shelf->PushObject(item);
  }
  endLogic = true;
}

void InteractionGiveVendor::Exit() {
  BehaviorInteractionBase::Exit();
  targetShelf = nullptr;
  // The behaviour object is reused for later visits; a flag left set would end the next fill
  // before it began.
  endLogic = false;
  vendor.ForceChangeState(Const::StateType::Move, true);
}

}  // namespace Tavrin
