/*
 * Keeps a rigid body's type, velocity and frozen axes, and ties it to its scene's PhysicsWorld
 * while enabled. The velocity lives in the Box2D body once a dynamic one is built and nothing is
 * pending; otherwise the velocity field holds it. Type and constraint changes mark the shared
 * PhysicsBody dirty, so they reach Box2D at the next fixed step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
b2Body* SimulatedBody(const PhysicsBody* record) { return record && record->IsDynamic() ? record->body : nullptr; }
}  // namespace

void Rigidbody::SetBodyType(RigidbodyType type) {
  if (bodyType == type) return;
  // Read before bodyType changes, because Velocity() picks its source by type; leaving Static
  // therefore starts from zero.
  velocity = Velocity();  // A dynamic body's velocity carries over to kinematic and back.
  velocityPending = true;
  bodyType = type;
  if (body) body->dirty = true;
}

Vector3 Rigidbody::Velocity() const {
  if (bodyType == RigidbodyType::Static) return Vector3::Zero();
  if (b2Body* simulated = SimulatedBody(body); simulated && !velocityPending) {
    const b2Vec2 value = simulated->GetLinearVelocity();
    return {value.x, 0.0f, value.y};
  }
  return WithoutFrozenAxes(velocity);
}

void Rigidbody::SetVelocity(Vector3 metresPerSecond) {
  velocity = WithoutFrozenAxes(metresPerSecond);
  // A dirty body is still to be rebuilt, so the velocity waits in the field until then.
  if (b2Body* simulated = SimulatedBody(body); simulated && !body->dirty) {
    simulated->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
    velocityPending = false;
  } else {
    velocityPending = true;
  }
}

Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::SetRotation(Quaternion rotation) { GetTransform().SetRotation(rotation); }

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  const Vector3 current = Velocity();
  constraints = value;
  SetVelocity(current);  // Drops the newly frozen axes at once.
  // Marked last: with the body already dirty, SetVelocity would only leave the velocity pending.
  if (body) body->dirty = true;
}

Vector3 Rigidbody::WithoutFrozenAxes(Vector3 value) const {
  if (HasAll(constraints, RigidbodyConstraints::FreezePositionX)) value.x = 0.0f;
  if (HasAll(constraints, RigidbodyConstraints::FreezePositionZ)) value.z = 0.0f;
  value.y = 0.0f;
  return value;
}

void Rigidbody::OnEnable() { GetScene().Service<PhysicsWorld>().Attach(*this); }

void Rigidbody::OnDisable() {
  // world is null when Attach turned this one down as a second Rigidbody.
  if (world) world->Detach(*this);
}

}  // namespace Engine
