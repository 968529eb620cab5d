/*
 * Passes a collider's changes on to its body as marks, and joins or leaves the scene's
 * PhysicsWorld as it is enabled or disabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void Collider::SetIsTrigger(bool value) {
  if (isTrigger == value) return;
  isTrigger = value;
  // True asks for a new fixture, since the sensor flag is set at fixture creation; a shape change
  // only reshapes the existing one.
  if (body) body->MarkChanged(*this, true);
}

void Collider::SetOffset(Vector3 value) {
  offset = value;
  MarkShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  Rigidbody* rigidbody = GetComponent<Rigidbody>();
  return rigidbody && rigidbody->IsActiveAndEnabled() ? rigidbody : nullptr;
}

void Collider::OnEnable() { GetScene().Service<PhysicsWorld>().Attach(*this); }

void Collider::OnDisable() {
  if (world) world->Detach(*this);
}

void Collider::MarkShapeChanged() {
  if (body) body->MarkChanged(*this, false);
}

}  // namespace Engine
