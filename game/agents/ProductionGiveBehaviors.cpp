#include "game/agents/ProductionGiveBehaviors.h"

#include "game/agents/ProductionAI.h"
#include "game/agents/StaffBehaviorHelpers.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/player/MiniChocoBundle.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/ManagerTable.h"

namespace Tavrin {

namespace {

/// A cup goes on the cup pile of the storage: from its first place upwards, a cup height apart.
void FlyCupOnto(ProductionAI& production, Storage& storage, InteractionObjectBase& cup) {
  const Engine::Transform* place = storage.GetFirstTrans();
  const float cupHeight = 2.0f * StaffBehavior::MeshHalfHeight(production.App(), storage.TargetObjectData());
  const Engine::Vector3 base = place ? place->Position() : storage.GetTransform().Position();
  const Engine::Vector3 rotation = place ? place->LocalEulerAngles() : Engine::Vector3::Zero();
  cup.Init(MoveType::Bezier,
           base + Engine::Vector3::Up() * (cupHeight * static_cast<float>(storage.GetObjectCount() - 1)),
           StaffBehavior::HandoverSpeed, true, rotation);
}

/// Stores the item (already popped from the agent) in storage and flies it onto its place (on the
/// cup pile with cupPile); false when the storage refuses it.
bool PutInto(ProductionAI& production, Storage& storage, Engine::Transform& parent, InteractionObjectBase& item,
             bool cupPile) {
  if (!storage.PushObject(&item)) return false;
  item.GetTransform().SetParent(&parent, true);
  if (cupPile) {
    FlyCupOnto(production, storage, item);
  } else {
    item.Init(MoveType::Bezier, storage.GetTargetPos(), StaffBehavior::HandoverSpeed, true, storage.GetTargetRot());
  }
  return true;
}

}  // namespace

InteractionGive::InteractionGive(int32_t weight_, ProductionAI& production_)
    : BehaviorInteractionBase(weight_, production_), production(production_) {}

bool InteractionGive::Condition() {
  return production.IsCarrying() && production.IsLoaded() && production.TargetTable();
}

void InteractionGive::Logic() {
  Table* table = production.TargetTable();
  Storage* storage = table ? table->storage.Get() : nullptr;
  if (!storage || storage->IsFull()) {
    tableFull = true;
    return;
  }
  if (!production.IsCarrying()) return;
  InteractionObjectBase* item = production.Pop();
  if (!item) return;
  // The cup pile of a cup table stands on the table itself; other goods lie in the storage.
  const bool cups = item->Key() == ChocoType::HotChocoCup;
  if (!PutInto(production, *storage, cups ? table->GetTransform() : storage->GetTransform(), *item, cups)) {
    StaffBehavior::ReturnToPool(*item);  // Checked for room just before: not reached in play.
    return;
  }
  if (Const::Choco::IsMachine(storage->TargetData())) {
    item->SetHeight(2.0f * Data::PlayData::ObjectsData::MaxHeight());
    if (AnimationPlayer* animation = storage->AnimationPlayer())
      animation->Play(Const::AnimationKey::MachineFill, false);
  }
}

bool InteractionGive::EndCondition() { return !production.IsCarrying() || tableFull; }

void InteractionGive::Exit() {
  const Table* table = production.TargetTable();
  if (table) {
    const Storage* storage = table->storage.Get();
    if (storage && Const::Choco::IsMachine(storage->TargetData()) &&
        storage->GetObjectCount() >= MiniChocoBundle::Size()) {
      if (AnimationPlayer* animation = storage->AnimationPlayer()) animation->Play("halfIdle", false);
    }
  }
  tableFull = false;
  BehaviorInteractionBase::Exit();
  production.SetTargetTable(nullptr);
  if (production.IsCarrying()) {
    // The rest goes to the next table of its kind that has room, else back to its shelf.
    if (InGameDataManager* data = ManagerTable::InGameDataManager()) {
      production.SetTargetTable(data->GetMinWeightTable(&production, production.CarriedKind()));
    }
  }
  production.ForceChangeState(Const::StateType::Move, true);
}

InteractionPutBack::InteractionPutBack(int32_t weight_, ProductionAI& production_)
    : BehaviorInteractionBase(weight_, production_), production(production_) {}

bool InteractionPutBack::Condition() { return production.IsCarrying() && !production.TargetTable(); }

void InteractionPutBack::Logic() {
  delayTime += production.GetClock().FixedDeltaTime();
  if (!(delayTime > Data::PlayData::ObjectsData::OnHandDuration())) return;
  delayTime = 0.0f;
  Storage* source = production.SourceOf(production.CarriedKind());
  InteractionObjectBase* item = production.Pop();
  if (!item) return;
  if (!source || !PutInto(production, *source, source->GetTransform(), *item, false)) {
    StaffBehavior::ReturnToPool(*item);
  }
}

bool InteractionPutBack::EndCondition() { return !production.IsCarrying(); }

void InteractionPutBack::Exit() {
  delayTime = 0.0f;
  BehaviorInteractionBase::Exit();
  production.ForceChangeState(Const::StateType::Move, true);
}

}  // namespace Tavrin
