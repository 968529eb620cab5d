/*
 * Keeps a customer's items inside a container that scales in on the hand. Items are re-parented
 * into it until the places in transList are used up, and Clear() gives them back to the pool.
 * Enabling clears as well, so a reused container starts empty.
 */
#include "game/agents/Cup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

namespace {
constexpr float kGrowDuration = 0.3f;  ///< [s]
}  // namespace

void Cup::OnEnable() {
  InteractionObjectBase::OnEnable();
  Clear();
}

void Cup::Create(Engine::Transform* parent, FlightCallback onComplete) {
  Engine::Transform& transform = GetTransform();
  if (parent) transform.SetParent(parent, true);
  // Set before the tween is built, so that growth starts from nothing.
  transform.SetLocalScale(Engine::Vector3::Zero());
  Engine::TweenBuilder grow =
      Engine::Tweens(*this).Scale(transform, 1.0f, kGrowDuration).SetEase(Engine::Ease::OutBack);
  if (onComplete) grow.OnComplete(std::move(onComplete));
}

void Cup::InBox(InteractionObjectBase* miniChoco) {
  // A refused item is left untouched, still under its old parent, and remains the caller's to deal
  // with.
  if (!miniChoco || IsFull()) return;
  miniChoco->GetTransform().SetParent(&GetTransform(), true);
  inBoxList.emplace_back(miniChoco);
}

// A container without places counts as full at once, since 0 >= 0.
bool Cup::IsFull() const { return static_cast<int32_t>(inBoxList.size()) >= NeedCount(); }

Engine::Transform* Cup::GetCurTrans() const {
  const size_t inside = inBoxList.size();
  if (inside == 0 || inside > transList.size()) return nullptr;
  // Places fill in order: with 2 items inside, this is transList[1].
  return transList[inside - 1].Get();
}

ChocoType Cup::GetKey() const {
  const InteractionObjectBase* first = inBoxList.empty() ? nullptr : inBoxList.front().Get();
  return first ? first->Key() : Key();
}

void Cup::Clear() {
  ObjectPool* pool = ManagerTable::ObjectPool();
  for (const auto& held : inBoxList) {
    InteractionObjectBase* item = held.Get();
    if (!item) continue;
    Engine::GameObject& object = item->GetGameObject();
    if (pool) {
      pool->DestroyObject(ObjectPool::KeyOf(object.Name()), object);
    } else {
      object.SetActive(false);
    }
  }
  inBoxList.clear();
  curIndex = 0;
}

}  // namespace Tavrin
