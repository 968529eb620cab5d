/*
 * Takes one pooled object for each matching entry, hangs it on the given parent, starts its
 * particles and books a delayed call that hands it back. PlayEffect does not wait: the return runs
 * later, from the tween runner, under the same key name the object was taken with.
 */
#include "game/shell/EffectManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/TweenRunner.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

void EffectManager::PlayEffect(EffectType key, Engine::Transform& parent) {
  const std::string_view poolKey = ToString(key);
  for (const auto& entry : effects) {
    if (entry.Key() != key || !entry.Value()) continue;
    ObjectPool* pool = ManagerTable::ObjectPool();
    if (!pool) {
      if (!reportedMissingPool) {
        reportedMissingPool = true;
        Engine::Log::Error("EffectManager: no object pool in the scene; effects are not played");
      }
      return;
    }
    Engine::GameObject& object =
        pool->CreateObject(poolKey, *entry.Value(), Engine::Vector3::Zero(), Engine::Quaternion::Identity());
    Engine::Transform& transform = object.GetTransform();
    transform.SetParent(&parent, false);
    transform.SetLocalPosition(Engine::Vector3::Zero());
    transform.SetLocalScale(Engine::Vector3::One());

    // The search includes inactive children, because the particle system may sit on one that is
    // switched off; it is activated before Play.
    Engine::ParticleSystem* particles = object.GetComponentInChildren<Engine::ParticleSystem>(true);
    if (!particles) {
      Engine::Log::Error("Effect template {0} ({1}) has no particle system", entry.Value()->name, poolKey);
      // Returned at once, so the unusable object does not stay on parent; the remaining entries of
      // this kind still play.
      pool->DestroyObject(poolKey, object);
      continue;
    }
    // A pooled effect may come back still marked as playing (its particles outlived the cycle,
    // or the game clock stood still): stopping it first makes Play start a fresh cycle.
    particles->Stop(true);
    particles->GetGameObject().SetActive(true);
    particles->Play();

    // References rather than raw pointers, because effect or pool may be destroyed during the
    // wait. If only the pool is gone, the effect is destroyed outright instead of returned.
    const Engine::Ref<Engine::GameObject> effect = object;
    const Engine::Ref<ObjectPool> owner = pool;
    Engine::Tweens(*this).DelayedCall(
        particles->duration,
        [effect, owner, key] {
          Engine::GameObject* live = effect.Get();
          if (!live) return;  // Gone with its parent.
          if (ObjectPool* target = owner.Get()) {
            target->DestroyObject(ToString(key), *live);
          } else {
            live->App().Destroy(*live);
          }
        },
        true);
  }
}

}  // namespace Tavrin
