#pragma once
// Small pieces the staff behaviours share: the walking-animation parameters, where a slot list
// puts an agent, item heights, and returning items to the pool.
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/agents/DestinationData.h"
#include "game/agents/HFSMBase.h"
#include "game/data/Const.h"
#include "game/data/ObjectData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/floor/ItemMeshLibrary.h"
#include "game/shell/AnimationPlayer.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin::StaffBehavior {

inline constexpr float HandoverSpeed = 3.0f;  ///< Flight progress rate of every staff handover.

/// Sets the "Move" flag of the walking animation.
inline void SetMove(HFSMBase& agent, bool isMove) {
  if (AnimationPlayer* player = agent.AnimationPlayer()) player->PlayByParam(Const::AnimationKey::Move, isMove);
}

/// Sets the carrying pose ("Move Type").
inline void SetMoveType(HFSMBase& agent, float value) {
  if (AnimationPlayer* player = agent.AnimationPlayer()) player->PlayByParam(Const::AnimationKey::MoveType, value);
}

/// Slot 0 of slots (not marked), else the fallback position (a place authored without slots).
inline Engine::Vector3 SlotZeroOr(const DestinationData* slots, Engine::Vector3 fallback) {
  const DestinationPoint* point = slots ? slots->GetPoint() : nullptr;
  return point ? point->GetTransform().Position() : fallback;
}

/// Half the height of a kind's mesh (the vertical half-size of its bounds); 0 when the kind or
/// its mesh is unknown.
inline float MeshHalfHeight(Engine::Application& app, const ObjectData* data) {
  if (!data) return 0.0f;
  const ItemMeshLibrary* meshes = app.Services().Find<ItemMeshLibrary>();
  const Engine::MeshPtr mesh = meshes ? meshes->Find(data->Mesh()) : nullptr;
  return mesh ? mesh->GetBounds().extents.y : 0.0f;
}

/// The item goes back to the stage's pool under its object name (destroyed without a pool).
inline void ReturnToPool(InteractionObjectBase& item) {
  Engine::GameObject& object = item.GetGameObject();
  if (ObjectPool* pool = ManagerTable::ObjectPool()) {
    pool->DestroyObject(ObjectPool::KeyOf(object.Name()), object);
  } else {
    item.App().Destroy(object);
  }
}

}  // namespace Tavrin::StaffBehavior
