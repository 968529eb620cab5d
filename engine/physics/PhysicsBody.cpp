#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

/// Heavy enough that a dynamic body takes all of a contact; a kinematic body is re-posed
/// every step anyway. [kg]
constexpr float KinematicMass = 10000.0f;
/// Smallest half size of a shape, so scaled-to-zero objects keep a valid outline. [m]
constexpr float MinimumHalfSize = 0.005f;

/// Box2D angle of a world rotation: minus its turn about up (see PhysicsWorld.h). [rad]
float FloorAngle(Quaternion rotation) {
  const Vector3 forward = rotation * Vector3::Forward();
  if (forward.x * forward.x + forward.z * forward.z > 1e-8f) return -std::atan2(forward.x, forward.z);
  const Vector3 right = rotation * Vector3::Right();  // Facing straight up or down.
  return -std::atan2(-right.z, right.x);
}

FloorShape ScaledShape(const Collider& collider, Vector3 scale) {
  FloorShape shape = collider.LocalShape();
  const float sx = std::fabs(scale.x);
  const float sz = std::fabs(scale.z);
  shape.center = {shape.center.x * scale.x, shape.center.y * scale.z};
  shape.halfExtents = {std::max(shape.halfExtents.x * sx, MinimumHalfSize),
                       std::max(shape.halfExtents.y * sz, MinimumHalfSize)};
  shape.radius = std::max(shape.radius * std::max(sx, sz), MinimumHalfSize);
  return shape;
}

void Fill(b2PolygonShape& polygon, const FloorShape& shape) {
  polygon.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, b2Vec2(shape.center.x, shape.center.y), 0.0f);
}

void Fill(b2CircleShape& circle, const FloorShape& shape) {
  circle.m_radius = shape.radius;
  circle.m_p.Set(shape.center.x, shape.center.y);
}

int32_t ValidLayer(const GameObject& object) {
  const int32_t layer = object.Layer();
  if (layer >= 0 && layer < 32) return layer;
  Log::Error("'{0}' has physics layer {1}, outside 0..31; layer 0 is used", object.Name(), layer);
  return 0;
}

}  // namespace

bool PhysicsBody::IsDynamic() const { return rigidbody && rigidbody->bodyType == RigidbodyType::Dynamic; }

bool PhysicsBody::IsKinematic() const { return rigidbody && rigidbody->bodyType == RigidbodyType::Kinematic; }

void PhysicsBody::Build(b2World& world, ContactEvents& events) {
  dirty = false;
  const b2BodyType wanted = IsMoving() ? b2_dynamicBody : b2_staticBody;
  if (object->Layer() != requestedLayer || !body) {
    requestedLayer = object->Layer();
    layer = ValidLayer(*object);
  }
  if (!body) {
    b2BodyDef definition;
    definition.type = wanted;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = world.CreateBody(&definition);
    syncedScale = object->GetTransform().LossyScale();
  } else if (body->GetType() != wanted) {
    // Box2D drops the body's contacts: like leaving and coming back, it re-enters its volumes.
    ContactEvents::Silence silence(events);
    body->SetType(wanted);
    for (ColliderSlot& slot : colliders) ++slot.collider->attachment;
  }
  const bool fixedRotation = !IsDynamic() || HasAll(rigidbody->constraints, RigidbodyConstraints::FreezeRotationY);
  body->SetFixedRotation(fixedRotation);

  for (ColliderSlot& slot : colliders) {
    if (slot.recreate && slot.fixture) {
      ContactEvents::Silence silence(events);
      body->DestroyFixture(slot.fixture);
      slot.fixture = nullptr;
      ++slot.collider->attachment;
    }
    if (!slot.fixture) {
      CreateFixture(slot);
    } else {
      if (slot.reshape) ApplyShape(slot);
      slot.fixture->Refilter();  // Kinematic and dynamic filter solid contacts differently.
    }
    slot.reshape = false;
    slot.recreate = false;
  }
  ApplyMass();
  if (IsDynamic() && rigidbody->velocityPending) {
    const Vector3 velocity = rigidbody->WithoutFrozenAxes(rigidbody->velocity);
    body->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
  }
  if (rigidbody) rigidbody->velocityPending = false;
  Teleport();  // Also brings the broad phase up to date with the new shapes.
}

void PhysicsBody::WakeBodiesAround() {
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
      auto* other = reinterpret_cast<PhysicsBody*>(fixture->GetBody()->GetUserData().pointer);
      if (other && other->body && other->IsMoving()) other->body->SetAwake(true);
      return true;
    }
  } waker;
  for (const ColliderSlot& slot : colliders) {
    if (!slot.fixture) continue;
    for (int32_t child = 0; child < slot.fixture->GetShape()->GetChildCount(); ++child) {
      body->GetWorld()->QueryAABB(&waker, slot.fixture->GetAABB(child));
    }
  }
}

void PhysicsBody::CreateFixture(ColliderSlot& slot) {
  Collider& collider = *slot.collider;
  const FloorShape shape = ScaledShape(collider, syncedScale);
  b2FixtureDef definition;
  definition.friction = 0.0f;  // Bodies slide along walls.
  definition.restitution = 0.0f;
  definition.density = 1.0f;
  definition.isSensor = collider.isTrigger;
  definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  b2PolygonShape polygon;
  b2CircleShape circle;
  if (shape.kind == FloorShape::Kind::Circle) {
    Fill(circle, shape);
    definition.shape = &circle;
  } else {
    Fill(polygon, shape);
    definition.shape = &polygon;
  }
  slot.fixture = body->CreateFixture(&definition);
  ++collider.attachment;
}

void PhysicsBody::ApplyShape(ColliderSlot& slot) const {
  // Changing the shape in place keeps its contacts: an overlap that goes on reports nothing.
  const FloorShape shape = ScaledShape(*slot.collider, syncedScale);
  b2Shape* target = slot.fixture->GetShape();
  if (target->GetType() == b2Shape::e_circle) {
    Fill(*static_cast<b2CircleShape*>(target), shape);
  } else {
    Fill(*static_cast<b2PolygonShape*>(target), shape);
  }
}

void PhysicsBody::ApplyMass() {
  if (IsKinematic()) {
    b2MassData mass;
    mass.mass = KinematicMass;
    mass.center.SetZero();
    mass.I = 0.0f;
    body->SetMassData(&mass);
  } else if (IsDynamic()) {
    body->ResetMassData();
  }
}

void PhysicsBody::Teleport() {
  const Transform& transform = object->GetTransform();
  syncedPosition = transform.Position();
  syncedRotation = transform.Rotation();
  syncedAngle = FloorAngle(syncedRotation);
  body->SetTransform(b2Vec2(syncedPosition.x, syncedPosition.z), syncedAngle);
  // A teleport finds its new pairs at the start of the step, where only awake bodies count.
  if (IsMoving()) {
    body->SetAwake(true);
  } else {
    WakeBodiesAround();
  }
}

void PhysicsBody::Push(float fixedDeltaTime, uint64_t tick) {
  Transform& transform = object->GetTransform();
  bool moved = false;
  if (object->Layer() != requestedLayer) {
    requestedLayer = object->Layer();
    layer = ValidLayer(*object);
    for (ColliderSlot& slot : colliders) slot.fixture->Refilter();
    moved = true;  // New pairs are only looked at while a moving body of the pair is awake.
  }

  if (IsKinematic()) {
    const Vector3 velocity = rigidbody->WithoutFrozenAxes(rigidbody->velocity);
    if (!(velocity == Vector3::Zero())) transform.SetPosition(transform.Position() + velocity * fixedDeltaTime);
  }

  // Most bodies stand still: one comparison tells that nothing moved, turned or scaled them.
  if (transform.ChangedSince(syncedTick)) {
    const Vector3 scale = transform.LossyScale();
    if (!(scale == syncedScale)) {
      syncedScale = scale;
      for (ColliderSlot& slot : colliders) ApplyShape(slot);
      ApplyMass();
      moved = true;  // Re-synchronises the broad phase.
    }
    moved = moved || !(transform.Position() == syncedPosition) || !(transform.Rotation() == syncedRotation);
  }
  syncedTick = tick;
  if (IsKinematic()) {
    // Contacts may have shoved it during the last step: put it back where its transform is.
    const b2Vec2 at = body->GetPosition();
    moved = moved || at.x != syncedPosition.x || at.y != syncedPosition.z || body->GetAngle() != syncedAngle;
    body->SetLinearVelocity(b2Vec2_zero);
    body->SetAngularVelocity(0.0f);
  }
  if (moved) Teleport();

  if (IsDynamic()) {
    b2Vec2 velocity = body->GetLinearVelocity();
    if (HasAll(rigidbody->constraints, RigidbodyConstraints::FreezePositionX)) velocity.x = 0.0f;
    if (HasAll(rigidbody->constraints, RigidbodyConstraints::FreezePositionZ)) velocity.y = 0.0f;
    body->SetLinearVelocity(velocity);
  }
}

void PhysicsBody::Pull() {
  b2Vec2 at = body->GetPosition();
  const float angle = body->GetAngle();
  const bool freezeX = HasAll(rigidbody->constraints, RigidbodyConstraints::FreezePositionX);
  const bool freezeZ = HasAll(rigidbody->constraints, RigidbodyConstraints::FreezePositionZ);
  if (freezeX || freezeZ) {
    // Contacts may push along a frozen axis: undo it.
    if (freezeX) at.x = syncedPosition.x;
    if (freezeZ) at.y = syncedPosition.z;
    body->SetTransform(at, angle);
    b2Vec2 velocity = body->GetLinearVelocity();
    if (freezeX) velocity.x = 0.0f;
    if (freezeZ) velocity.y = 0.0f;
    body->SetLinearVelocity(velocity);
  }

  Transform& transform = object->GetTransform();
  const Vector3 position{at.x, syncedPosition.y, at.y};
  if (!(position == syncedPosition)) {
    transform.SetPosition(position);
    syncedPosition = transform.Position();
  }
  if (angle != syncedAngle) {
    // Turn about up by the simulated change, keeping any tilt of the object.
    const float turnDegrees = -(angle - syncedAngle) * Mathf::Rad2Deg;
    transform.SetRotation(Quaternion::AngleAxis(turnDegrees, Vector3::Up()) * syncedRotation);
    syncedRotation = transform.Rotation();
    syncedAngle = angle;
  }
}

void PhysicsBody::MarkChanged(const Collider& collider, bool recreate) {
  for (ColliderSlot& slot : colliders) {
    if (slot.collider != &collider) continue;
    if (recreate) {
      slot.recreate = true;
    } else {
      slot.reshape = true;
    }
    dirty = true;
  }
}

void PhysicsBody::RemoveCollider(Collider& collider, ContactEvents& events) {
  for (size_t i = 0; i < colliders.size(); ++i) {
    if (colliders[i].collider != &collider) continue;
    if (colliders[i].fixture) {
      ContactEvents::Silence silence(events);
      body->DestroyFixture(colliders[i].fixture);
    }
    ++collider.attachment;
    colliders.erase(colliders.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void PhysicsBody::DestroyBody(b2World& world, ContactEvents& events) {
  if (body) {
    ContactEvents::Silence silence(events);
    world.DestroyBody(body);
    body = nullptr;
  }
  for (ColliderSlot& slot : colliders) {
    slot.fixture = nullptr;
    ++slot.collider->attachment;
  }
}

}  // namespace Engine
