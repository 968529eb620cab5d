/*
 * Keeps the load of a production staff member and tells its behaviours where goods come from and
 * where the next item is placed. Two stacks share that load: Push() files an item on the bundle
 * stack or the base hand stack, and Pop() takes the newest bundle item first, dropping a hand
 * entry together with the item it names. EndLoading() marks a short load as done, and that mark
 * lasts until the load is gone. The counts of both stacks choose the carrying place, decide when
 * the cart may go and tell how many goods a table can expect.
 */
#include "game/agents/ProductionAI.h"

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "game/agents/CafeCupSource.h"
#include "game/agents/ProductionStates.h"
#include "game/agents/StaffBehaviorHelpers.h"
#include "game/data/Const.h"
#include "game/floor/Cart.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/Shelf.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/player/MiniChocoBundle.h"
#include "game/player/OnHandObject.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

namespace {

constexpr float kCartShownScale = 1.3f;
constexpr float kCartPopDuration = 0.3f;  ///< [s]
constexpr size_t kBundleReserve = 64;     ///< Bundle stacks never grow in play below this.

bool IsBundleItem(const InteractionObjectBase& item) { return Const::MiniChocoes::IsMiniChoco(item.Key()); }

}  // namespace

void ProductionAI::GenerateState() {
  AddState(Const::StateType::Move, std::make_unique<ProductionMoveState>(*this));
  AddState(Const::StateType::Interaction, std::make_unique<ProductionInteractionState>(*this));
  AddState(Const::StateType::Wait, std::make_unique<ProductionWaitState>(*this));
  ChangeState(Const::StateType::Wait);
}

void ProductionAI::Start() {
  miniChocoBundleStack.reserve(kBundleReserve);
  HFSMBase::Start();
  InitCartLayout();
}

void ProductionAI::OnDisable() {
  HFSMBase::OnDisable();
  miniChocoBundleStack.clear();
}

void ProductionAI::InitCartLayout() {
  Tavrin::Cart* held = cart.Get();
  if (!held || held->levelObject.empty()) return;
  // The return above also guards std::clamp, whose upper bound must not lie below 0. With three
  // layouts, level 5 gives layout 2 and level -1 gives layout 0.
  const int32_t last = static_cast<int32_t>(held->levelObject.size()) - 1;
  held->Init(std::clamp(capacityLevel, 0, last));
}

Tavrin::Cart* ProductionAI::Cart() const { return cart.Get(); }

Engine::Transform* ProductionAI::OnHandTrans() const {
  // The number of entries in hand is the index of the next free place: with two held, entry 2 is
  // used.
  const int32_t slot = OnHandCount();
  if (slot < 0 || slot >= static_cast<int32_t>(onHandTransList.size())) return nullptr;
  return onHandTransList[static_cast<size_t>(slot)].Get();
}

void ProductionAI::Push(InteractionObjectBase* interactionObject) {
  // A refused item is neither stored nor sent back to the pool, so the caller must check for room
  // before taking it from its source.
  if (!interactionObject || OnHandCount() >= wantProductionCount) return;
  if (!IsBundleItem(*interactionObject)) {
    HFSMBase::Push(interactionObject);
    return;
  }
  miniChocoBundleStack.emplace_back(interactionObject);
  const int32_t size = MiniChocoBundle::Size();
  // The entry is the bundle's oldest item. With a bundle size of 4, the fourth push adds item 0 to
  // the hand stack and the eighth adds item 4; the pushes between leave the hand count as it was.
  if (BundleCount() % size == 0) HFSMBase::Push(miniChocoBundleStack[static_cast<size_t>(BundleCount() - size)].Get());
}

InteractionObjectBase* ProductionAI::Pop() {
  InteractionObjectBase* item = nullptr;
  if (!miniChocoBundleStack.empty()) {
    item = miniChocoBundleStack.back().Get();
    miniChocoBundleStack.pop_back();
    // With a bundle size of 4 and eight items, the hand stack names items 0 and 4. Popping 7, 6
    // and 5 leaves two entries; popping 4 matches the top and leaves one, so a bundle that is
    // partly handed over still occupies its slot.
    if (item && Peek() == item) HFSMBase::Pop();
  } else {
    item = HFSMBase::Pop();
    if (!item) return nullptr;
  }
  // The mark has to outlast every item but the last, because a remainder must still count as
  // loaded at the next table. Clearing it here lets a new load begin.
  if (!IsCarrying()) loadEnded = false;
  if (item) CartOnOff(false);
  return item;
}

ChocoType ProductionAI::CarriedKind() const {
  // The bundle stack is asked first, since an unfinished bundle has no entry on the hand stack.
  if (!miniChocoBundleStack.empty()) {
    if (const InteractionObjectBase* item = miniChocoBundleStack.back().Get()) return item->Key();
  }
  const InteractionObjectBase* top = Peek();
  return top ? top->Key() : ChocoType::MAX;
}

void ProductionAI::EndLoading() {
  if (IsCarrying()) {
    loadEnded = true;
  } else {
    // Letting go of the table ends the loading behaviours, which would otherwise wait for a load
    // that never comes.
    SetTargetTable(nullptr);
  }
}

int32_t ProductionAI::LoadItems(ChocoType kind) const {
  // With wantProductionCount at 3 and a bundle size of 4, this gives 12 items for a bundle kind
  // and 3 for any other.
  return Const::MiniChocoes::IsMiniChoco(kind) ? wantProductionCount * MiniChocoBundle::Size() : wantProductionCount;
}

int32_t ProductionAI::PendingItems() const {
  // From the first item on, only what is really held counts: a planned load of 12 drops to 1 and
  // then grows again as loading goes on.
  if (IsCarrying()) return CarriedItems();
  const Table* table = TargetTable();
  return table ? LoadItems(table->TargetData()) : 0;
}

Storage* ProductionAI::SourceOf(ChocoType kind) const {
  if (kind == ChocoType::HotChocoCup) {
    const CafeCupSource* cafe = FindCafeCupSource(App());
    return cafe ? cafe->ShelfStorage() : nullptr;
  }
  InGameDataManager* data = ManagerTable::InGameDataManager();
  return data ? data->GetShelfByTargetData(kind) : nullptr;
}

Engine::Vector3 ProductionAI::SourcePoint(ChocoType kind) const {
  const Engine::Vector3 here = GetTransform().Position();
  if (kind == ChocoType::HotChocoCup) {
    const CafeCupSource* cafe = FindCafeCupSource(App());
    if (const Engine::Transform* point = cafe ? cafe->ShelfPoint() : nullptr) return point->Position();
    Engine::Log::Error("Staff {0}: no cafe hands out cups", GetGameObject().Name());
    return here;
  }
  InGameDataManager* data = ManagerTable::InGameDataManager();
  if (Shelf* shelf = data ? data->GetShelfByTargetData(kind) : nullptr) {
    return StaffBehavior::SlotZeroOr(shelf->GetDestinationData(), shelf->GetTransform().Position());
  }
  Engine::Log::Error("Staff {0}: no shelf holds {1}", GetGameObject().Name(), Tavrin::ToString(kind));
  return here;
}

void ProductionAI::Dismiss() {
  ForceChangeState(Const::StateType::Wait, true);
  ClearCart(true);
  SetTargetTable(nullptr);
  SetPoint(nullptr);
}

Engine::Transform* ProductionAI::GetTargetTrans(ChocoType type) const {
  const int32_t slot = OnHandCount();
  if (slot < 0 || slot >= static_cast<int32_t>(onHandObjectTrans.size())) return nullptr;
  const OnHandObject* hand = onHandObjectTrans[static_cast<size_t>(slot)].Get();
  if (!hand) return nullptr;
  // Ask before Push(), as both counts describe the item still to come. With a bundle size of 4 and
  // five items held, the sixth gets slot 1, bundle place 1.
  return hand->GetTargetTrans(Const::MiniChocoes::IsMiniChoco(type), BundleCount() % MiniChocoBundle::Size());
}

bool ProductionAI::IsCartShown() const {
  const Tavrin::Cart* held = cart.Get();
  return held && held->GetGameObject().ActiveSelf();
}

void ProductionAI::CartOnOff(bool isOn) {
  Tavrin::Cart* held = cart.Get();
  // Pop() calls this after each item, so an agent working without the cart leaves here with its
  // pose unchanged.
  if (!held || IsCartShown() == isOn) return;
  Engine::Transform& cartTransform = held->GetTransform();
  Engine::TweenRunner& tweens = Engine::Tweens(*this);
  if (isOn) {
    if (IsCarrying()) return;  // What is in the hands stays there.
    InitCartLayout();          // A hidden cart is empty: a new capacity level can take effect now.
    tweens.Kill(cartTransform);
    cartTransform.SetLocalScale(Engine::Vector3::Zero());
    held->GetGameObject().SetActive(true);
    tweens.Scale(cartTransform, kCartShownScale, kCartPopDuration).SetEase(Engine::Ease::OutBack);
  } else if (BundleCount() == 0 && OnHandCount() == 0) {
    tweens.Kill(cartTransform);
    cartTransform.SetLocalScale(Engine::Vector3::One() * kCartShownScale);
    // The object may be gone by the time the tween completes, so the callback holds a Ref and
    // checks it instead of keeping a raw pointer.
    const Engine::Ref<Engine::GameObject> cartObject(held->GetGameObject());
    tweens.Scale(cartTransform, 0.0f, kCartPopDuration).SetEase(Engine::Ease::OutBack).OnComplete([cartObject] {
      if (Engine::GameObject* object = cartObject.Get()) object->SetActive(false);
    });
  }
  SetMoveType(IsCartShown() ? 1.0f : 0.0f);
}

void ProductionAI::ClearCart(bool onOffCart) {
  for (const auto& entry : miniChocoBundleStack) {
    if (InteractionObjectBase* item = entry.Get()) StaffBehavior::ReturnToPool(*item);
  }
  // The hand entries of bundles name bundle items, which have gone back with the bundle stack.
  for (const auto& entry : OnHandObjects()) {
    InteractionObjectBase* item = entry.Get();
    if (item && !IsBundleItem(*item)) StaffBehavior::ReturnToPool(*item);
  }
  miniChocoBundleStack.clear();
  ClearHand();
  loadEnded = false;
  // This comes after both stacks are emptied, because CartOnOff() keeps the cart out while either
  // count is above 0.
  if (onOffCart) CartOnOff(false);
}

void ProductionAI::SetCapacityByLevel(int32_t level) {
  HFSMBase::SetCapacityByLevel(level);
  // Only the number is stored here; InitCartLayout() reads it later, so a cart in use keeps its
  // places under the goods.
  capacityLevel = level;
}

void ProductionAI::SetMoveType(float value) {
  if (Tavrin::AnimationPlayer* player = AnimationPlayer()) player->PlayByParam(Const::AnimationKey::MoveType, value);
}

}  // namespace Tavrin
