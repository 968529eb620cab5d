/*
 * Moves an item along a line or an arc and ends its life by shrinking it into the pool. The first
 * two Init overloads record the start, the target and the speed and set isInit; FixedUpdate then
 * waits out the delay, advances the progress and places the item with CurvePoint until Arrive
 * lands it. Arrive also leaves the clock ready for the next flight, since Init does not reset it.
 * Rotation and shrinking run as tweens beside this movement.
 */
#include "game/floor/InteractionObjectBase.h"

#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenRunner.h"
#include "game/data/ObjectData.h"
#include "game/data/PlayData.h"
#include "game/floor/ItemMeshLibrary.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

namespace {

/// Seconds of a tween that should last 1 / speed; at once for a speed of 0 or less.
float SecondsFor(float speed) { return speed > 0.0f ? 1.0f / speed : 0.0f; }

/// The bundle key a re-skinned item takes for the mini and machine kinds; the current key otherwise.
ChocoType BundleKeyOf(ChocoType kind, ChocoType current) {
  switch (kind) {
    case ChocoType::MiniChoco_Dulcett:
    case ChocoType::Machine_Dulcett:
      return ChocoType::MiniChoco_Dulcett;
    case ChocoType::MiniChoco_Dulcett_White:
    case ChocoType::Machine_Dulcett_White:
      return ChocoType::MiniChoco_Dulcett_White;
    case ChocoType::MiniChoco_Glimms:
    case ChocoType::Machine_Glimms:
      return ChocoType::MiniChoco_Glimms;
    case ChocoType::MiniChoco_Glimms_White:
    case ChocoType::Machine_Glimms_White:
      return ChocoType::MiniChoco_Glimms_White;
    // Other kinds keep the item's current key, even though ChangeMesh still swaps the mesh and the
    // name.
    default:
      return current;
  }
}

}  // namespace

Engine::MeshRenderer* InteractionObjectBase::MyMesh() const { return myMesh.Get(); }

void InteractionObjectBase::Awake() { myMesh = GetComponentInChildren<Engine::MeshRenderer>(true); }

// Drops whatever an interrupted flight left behind, so an item enabled again neither keeps flying
// nor runs an old callback.
void InteractionObjectBase::OnEnable() {
  callback = nullptr;
  isInit = false;
  isReturning = false;
}

void InteractionObjectBase::Init(MoveType type, Engine::Transform* newTargetTrans, float newSpeed, bool isRotate,
                                 Engine::Vector3 targetRot, FlightCallback newCallback,
                                 Engine::Transform* tableStartTrans, float newDelayTime) {
  targetTrans = newTargetTrans;
  moveType = type;
  speed = newSpeed;
  delayTime = newDelayTime;
  // Each started flight takes the default arc height again, so SetHeight has an effect only when
  // called after Init.
  height = Data::PlayData::ObjectsData::MaxHeight();
  startPos = tableStartTrans ? tableStartTrans->Position() : GetTransform().Position();
  if (isRotate) Engine::Tweens(*this).LocalRotate(GetTransform(), targetRot, SecondsFor(newSpeed));
  // Doubled after the rotation has taken its duration from newSpeed: at speed 2 the turn lasts 0.5
  // s while the movement runs at 4.
  if (type == MoveType::Linear) speed *= 2.0f;
  useTransform = true;
  isInit = true;
  callback = std::move(newCallback);
  GetTransform().SetPosition(startPos);
}

void InteractionObjectBase::Init(MoveType type, Engine::Vector3 newTargetPos, float newSpeed, bool isRotate,
                                 Engine::Vector3 targetRot) {
  moveType = type;
  speed = newSpeed;
  targetPos = newTargetPos;
  height = Data::PlayData::ObjectsData::MaxHeight();
  startPos = GetTransform().Position();
  if (isRotate) Engine::Tweens(*this).LocalRotate(GetTransform(), targetRot, SecondsFor(newSpeed));
  useTransform = false;
  isInit = true;
}

// Leaves isInit and useTransform untouched, so FixedUpdate does not start moving the item because
// of this call.
void InteractionObjectBase::Init(MoveType type, Engine::Transform* parent, Engine::Vector3 yPos, float newSpeed) {
  targetTrans = parent;
  moveType = type;
  speed = newSpeed;
  targetPos = yPos;
}

void InteractionObjectBase::DestroyProduction(float shrinkSpeed) {
  // Marked before the shrink begins, so other code can tell during the tween that the item is
  // already on its way out.
  SetReturning();
  Engine::Tweens(*this).Scale(GetTransform(), 0.0f, SecondsFor(shrinkSpeed)).OnComplete([this] {
    GetGameObject().SetActive(false);
    // The full scale is restored while the item is inactive. Without this it would come out of the
    // pool shrunk to nothing.
    GetTransform().SetLocalScale(Engine::Vector3::One());
    if (ObjectPool* pool = ManagerTable::ObjectPool()) {
      pool->DestroyObject(ObjectPool::KeyOf(GetGameObject().Name()), GetGameObject());
    }
  });
}

void InteractionObjectBase::ChangeMesh(const ObjectData* data) {
  Engine::MeshRenderer* renderer = myMesh.Get();
  // All checks come before the first change, so mesh, key and name are either updated together or
  // left alone.
  if (!data || !renderer) return;
  const ItemMeshLibrary* meshes = App().Services().Find<ItemMeshLibrary>();
  Engine::MeshPtr mesh = meshes ? meshes->Find(data->Mesh()) : nullptr;
  if (!mesh) return;
  renderer->SetSharedMesh(std::move(mesh));
  key = BundleKeyOf(data->Type(), key);
  // The name decides which pool DestroyProduction returns the item to, through ObjectPool::KeyOf.
  GetGameObject().SetName(data->Template());
}

// At speed 3 with 0.02 s steps and no delay, progress is 0.06 after the first step and grows by
// 0.08 from then on, so the item lands in step 13. A 0.1 s delay makes that step 17, because the
// step that completes the wait already moves.
void InteractionObjectBase::FixedUpdate() {
  if (!isInit) return;
  const float h = GetClock().FixedDeltaTime();
  time += h;
  if (isDelay) {
    if (time + DelayTolerance < delayTime) return;
    time = 0.0f;
    delayTime = 0.0f;
    isDelay = false;
  }
  time += h * speed;
  if (time < 1.0f) {
    // This kind stays where it is for the whole flight and jumps to the final point on arrival.
    if (moveType == MoveType::LocalTrans) return;
    Engine::Vector3 end;
    // With the target gone the item holds its position, but progress runs on, so Arrive and the
    // callback still take place.
    if (TryGetFinalPoint(end)) GetTransform().SetPosition(CurvePoint(time));
    return;
  }
  Arrive();
}

bool InteractionObjectBase::TryGetFinalPoint(Engine::Vector3& point) const {
  if (!useTransform) {
    point = targetPos;
    return true;
  }
  const Engine::Transform* target = targetTrans.Get();
  if (!target) return false;
  point = target->Position();
  return true;
}

Engine::Vector3 InteractionObjectBase::CurvePoint(float t) const {
  t = Engine::Mathf::Clamp01(t);
  // The end point is read afresh at each call, so the path bends along with a moving target.
  Engine::Vector3 end;
  if (!TryGetFinalPoint(end)) return GetTransform().Position();
  if (moveType == MoveType::Linear) return Engine::Vector3::LerpUnclamped(startPos, end, t);
  // A quadratic Bezier curve passes halfway between the chord's midpoint and its control point.
  // Raising the control point by twice the height therefore makes the arc peak at height above the
  // midpoint when both ends are level.
  const Engine::Vector3 control{(startPos.x + end.x) * 0.5f, (startPos.y + end.y) * 0.5f + 2.0f * height,
                                (startPos.z + end.z) * 0.5f};
  const Engine::Vector3 a = Engine::Vector3::LerpUnclamped(startPos, control, t);
  const Engine::Vector3 b = Engine::Vector3::LerpUnclamped(control, end, t);
  return Engine::Vector3::LerpUnclamped(a, b, t);
}

void InteractionObjectBase::Arrive() {
  // The action may start a new flight on this item; it runs from a local so that reassigning
  // the field cannot destroy it mid-call.
  FlightCallback action = std::move(callback);
  callback = nullptr;
  if (action) action();
  Engine::Vector3 end;
  // The end point is read only after the action has run. If the target no longer exists, the item
  // stays where it is.
  if (TryGetFinalPoint(end)) GetTransform().SetPosition(end);
  time = 0.0f;
  targetTrans = nullptr;
  isInit = false;
  callback = nullptr;
  delayTime = 0.0f;
  // Re-arms the delay phase, so the next flight starts by checking its own delayTime from a clock
  // at zero.
  isDelay = true;
}

}  // namespace Tavrin
