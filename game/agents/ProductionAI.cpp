#include "game/agents/ProductionAI.h"

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "game/agents/ProductionStates.h"
#include "game/data/Const.h"
#include "game/floor/Cart.h"
#include "game/floor/InteractionObjectBase.h"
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

void ReturnToPool(InteractionObjectBase& item) {
  Engine::GameObject& object = item.GetGameObject();
  if (ObjectPool* pool = ManagerTable::ObjectPool()) {
    pool->DestroyObject(ObjectPool::KeyOf(object.Name()), object);
  } else {
    item.App().Destroy(object);
  }
}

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
  const int32_t last = static_cast<int32_t>(held->levelObject.size()) - 1;
  held->Init(std::clamp(capacityLevel, 0, last));
}

Tavrin::Cart* ProductionAI::Cart() const { return cart.Get(); }

Engine::Transform* ProductionAI::OnHandTrans() const {
  const int32_t slot = OnHandCount();
  if (slot < 0 || slot >= static_cast<int32_t>(onHandTransList.size())) return nullptr;
  return onHandTransList[static_cast<size_t>(slot)].Get();
}

void ProductionAI::Push(InteractionObjectBase* interactionObject) {
  if (!interactionObject || OnHandCount() >= wantProductionCount) return;
  if (!IsBundleItem(*interactionObject)) {
    HFSMBase::Push(interactionObject);
    return;
  }
  miniChocoBundleStack.emplace_back(interactionObject);
  if (BundleCount() % MiniChocoBundle::Size() == 0) HFSMBase::Push(interactionObject);
}

InteractionObjectBase* ProductionAI::Pop() {
  InteractionObjectBase* item = nullptr;
  if (!miniChocoBundleStack.empty()) {
    item = miniChocoBundleStack.back().Get();
    miniChocoBundleStack.pop_back();
    if (BundleCount() % MiniChocoBundle::Size() == 0) HFSMBase::Pop();
  } else {
    item = HFSMBase::Pop();
    if (!item) return nullptr;
  }
  if (item) CartOnOff(false);
  return item;
}

Engine::Transform* ProductionAI::GetTargetTrans(ChocoType type) const {
  const int32_t slot = OnHandCount();
  if (slot < 0 || slot >= static_cast<int32_t>(onHandObjectTrans.size())) return nullptr;
  const OnHandObject* hand = onHandObjectTrans[static_cast<size_t>(slot)].Get();
  if (!hand) return nullptr;
  return hand->GetTargetTrans(Const::MiniChocoes::IsMiniChoco(type), BundleCount() % MiniChocoBundle::Size());
}

bool ProductionAI::IsCartShown() const {
  const Tavrin::Cart* held = cart.Get();
  return held && held->GetGameObject().ActiveSelf();
}

void ProductionAI::CartOnOff(bool isOn) {
  Tavrin::Cart* held = cart.Get();
  if (!held || IsCartShown() == isOn) return;
  Engine::Transform& cartTransform = held->GetTransform();
  Engine::TweenRunner& tweens = Engine::Tweens(*this);
  if (isOn) {
    InitCartLayout();  // A hidden cart is empty: a new capacity level can take effect now.
    tweens.Kill(cartTransform);
    cartTransform.SetLocalScale(Engine::Vector3::Zero());
    held->GetGameObject().SetActive(true);
    tweens.Scale(cartTransform, kCartShownScale, kCartPopDuration).SetEase(Engine::Ease::OutBack);
  } else if (BundleCount() == 0 && OnHandCount() == 0) {
    tweens.Kill(cartTransform);
    cartTransform.SetLocalScale(Engine::Vector3::One() * kCartShownScale);
    const Engine::Ref<Engine::GameObject> cartObject(held->GetGameObject());
    tweens.Scale(cartTransform, 0.0f, kCartPopDuration).SetEase(Engine::Ease::OutBack).OnComplete([cartObject] {
      if (Engine::GameObject* object = cartObject.Get()) object->SetActive(false);
    });
  }
  SetMoveType(IsCartShown() ? 1.0f : 0.0f);
}

void ProductionAI::ClearCart(bool onOffCart) {
  for (const auto& entry : miniChocoBundleStack) {
    if (InteractionObjectBase* item = entry.Get()) ReturnToPool(*item);
  }
  // A completed bundle's last item is on both stacks; it has gone back with the bundle items.
  for (const auto& entry : OnHandObjects()) {
    InteractionObjectBase* item = entry.Get();
    if (!item) continue;
    const bool inBundle = std::any_of(miniChocoBundleStack.begin(), miniChocoBundleStack.end(),
                                      [item](const auto& bundled) { return bundled.Get() == item; });
    if (!inBundle) ReturnToPool(*item);
  }
  miniChocoBundleStack.clear();
  ClearHand();
  if (onOffCart) CartOnOff(false);
}

void ProductionAI::SetCapacityByLevel(int32_t level) {
  HFSMBase::SetCapacityByLevel(level);
  capacityLevel = level;
}

void ProductionAI::SetMoveType(float value) {
  if (Tavrin::AnimationPlayer* player = AnimationPlayer()) player->PlayByParam(Const::AnimationKey::MoveType, value);
}

}  // namespace Tavrin
