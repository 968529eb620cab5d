#include "game/agents/ProductionGiveBehaviors.h"

#include "game/agents/ProductionAI.h"
#include "game/agents/StaffBehaviorHelpers.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Storage.h"
#include "game/floor/Table.h"
#include "game/player/MiniChocoBundle.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

InteractionGive::InteractionGive(int32_t weight_, ProductionAI& production_)
    : BehaviorInteractionBase(weight_, production_), production(production_) {}

bool InteractionGive::Condition() { return production.IsFullHand(); }

void InteractionGive::Logic() {
  Table* table = production.TargetTable();
  Storage* storage = table ? table->storage.Get() : nullptr;
  if (!storage) return;
  if (storage->IsFull()) production.ClearCart(production.IsCartShown());
  if (production.BundleCount() == 0 && production.OnHandCount() == 0) return;
  InteractionObjectBase* item = production.Pop();
  if (!item) return;
  if (item->Key() == ChocoType::HotChocoCup) {
    item->GetTransform().SetParent(&table->GetTransform(), true);
    const Engine::Transform* place = storage->GetFirstTrans();
    storage->PushObject(item);
    const float cupHeight = 2.0f * StaffBehavior::MeshHalfHeight(production.App(), storage->TargetObjectData());
    const Engine::Vector3 base = place ? place->Position() : storage->GetTransform().Position();
    const Engine::Vector3 rotation = place ? place->LocalEulerAngles() : Engine::Vector3::Zero();
    item->Init(MoveType::Bezier,
               base + Engine::Vector3::Up() * (cupHeight * static_cast<float>(storage->GetObjectCount() - 1)),
               StaffBehavior::HandoverSpeed, true, rotation);
    return;
  }
  item->GetTransform().SetParent(&storage->GetTransform(), true);
  // Stored first, so the storage names the item's own place (as the player's table pad does).
  storage->PushObject(item);
  item->Init(MoveType::Bezier, storage->GetTargetPos(), StaffBehavior::HandoverSpeed, true, storage->GetTargetRot());
  if (Const::Choco::IsMachine(storage->TargetData())) {
    item->SetHeight(2.0f * Data::PlayData::ObjectsData::MaxHeight());
    if (AnimationPlayer* animation = storage->AnimationPlayer())
      animation->Play(Const::AnimationKey::MachineFill, false);
  }
}

bool InteractionGive::EndCondition() { return production.BundleCount() == 0 && production.OnHandCount() == 0; }

void InteractionGive::Exit() {
  if (const Table* table = production.TargetTable()) {
    const Storage* storage = table->storage.Get();
    if (storage && Const::Choco::IsMachine(storage->TargetData()) &&
        storage->GetObjectCount() >= MiniChocoBundle::Size()) {
      if (AnimationPlayer* animation = storage->AnimationPlayer()) animation->Play("halfIdle", false);
    }
  }
  BehaviorInteractionBase::Exit();
  production.SetTargetTable(nullptr);
  production.ForceChangeState(Const::StateType::Move, true);
}

}  // namespace Tavrin
