#pragma once
// Internal to engine/physics: the Box2D body of one object and how it follows the object.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

class Collider;
class ContactEvents;
class GameObject;
class Rigidbody;

struct ColliderSlot {
  Collider* collider = nullptr;
  b2Fixture* fixture = nullptr;  ///< nullptr until the next build.
  bool reshape = false;          ///< Size or offset changed: update the shape in place.
  bool recreate = false;         ///< Trigger flag changed: build a new fixture.
};

struct PhysicsBody {
  GameObject* object = nullptr;
  Rigidbody* rigidbody = nullptr;  ///< The enabled Rigidbody of the object, or nullptr.
  b2Body* body = nullptr;          ///< nullptr until the next build.
  std::vector<ColliderSlot> colliders;
  size_t index = 0;            ///< Position in the world's list of bodies.
  int32_t layer = 0;           ///< The layer the filter uses, 0..31.
  int32_t requestedLayer = 0;  ///< The object's layer when last read (may be out of range).
  bool dirty = true;           ///< Needs a build before the next step.

  // The pose last given to or taken from the body, in world space.
  Vector3 syncedPosition;
  Quaternion syncedRotation;
  Vector3 syncedScale = Vector3::One();
  float syncedAngle = 0.0f;  ///< Box2D angle of syncedRotation. [rad]
  uint64_t syncedTick = 0;   ///< Transform change tick of the last sync (see Transform::ChangedSince).

  /// Simulated by Box2D and written back to the transform (a dynamic Rigidbody).
  bool IsDynamic() const;
  bool IsKinematic() const;
  /// Box2D dynamic (kinematic or dynamic Rigidbody) rather than static.
  bool IsMoving() const { return IsDynamic() || IsKinematic(); }

  /// Creates or updates the Box2D body and fixtures after component changes.
  void Build(b2World& world, ContactEvents& events);
  /// Before the step: kinematic velocity, teleports, layer and scale changes, frozen axes. tick
  /// is this step's Transform change tick.
  void Push(float fixedDeltaTime, uint64_t tick);
  /// After the step: a dynamic body's pose back to its transform.
  void Pull();
  /// A collider's size changed (reshape in place) or its trigger flag (new fixture).
  void MarkChanged(const Collider& collider, bool recreate);
  /// Removes one collider's fixture (no exit is reported).
  void RemoveCollider(Collider& collider, ContactEvents& events);
  /// Destroys the Box2D body (no exits are reported) and forgets the colliders' fixtures.
  void DestroyBody(b2World& world, ContactEvents& events);

 private:
  void CreateFixture(ColliderSlot& slot);
  void ApplyShape(ColliderSlot& slot) const;
  void ApplyMass();
  void Teleport();
  /// Static bodies: wakes every moving body near its shapes, so a sleeping one inside a volume
  /// that appeared or moved around it still enters it.
  void WakeBodiesAround();
};

}  // namespace Engine
