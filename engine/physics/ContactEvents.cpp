/*
 * Turns Box2D's contact callbacks into trigger events for components. Begin and end callbacks only
 * queue an event, unless silenced or neither fixture is a sensor; Deliver later calls the
 * components of both objects, in queue order. Each event carries the attachment counts of its two
 * colliders, which is how Deliver recognises one that has gone stale. The same class decides which
 * fixtures may pair.
 */
#include "engine/physics/ContactEvents.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace Engine {

namespace {

constexpr size_t InitialQueueCapacity = 256;

Collider& ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer); }

const PhysicsBody& RecordOf(b2Fixture& fixture) {
  return *reinterpret_cast<const PhysicsBody*>(fixture.GetBody()->GetUserData().pointer);
}

/// Calls every live component of receiver's object while that object stays active.
void DeliverTo(Collider& receiver, Collider& other, bool enter) {
  GameObject& object = receiver.GetGameObject();
  const auto& components = object.Components();
  for (size_t i = 0; i < components.size(); ++i) {
    // Checked before each component, because the previous handler may have deactivated or
    // destroyed the object.
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
    Component& component = *components[i];
    if (component.IsDestroyRequested()) continue;
    if (enter) {
      component.OnTriggerEnter(other);
    } else {
      component.OnTriggerExit(other);
    }
  }
}

}  // namespace

ContactEvents::ContactEvents(const uint32_t* layerMasks_) : layerMasks(layerMasks_) { queue.reserve(InitialQueueCapacity); }

void ContactEvents::BeginContact(b2Contact* contact) { Queue(*contact, true); }

void ContactEvents::EndContact(b2Contact* contact) { Queue(*contact, false); }

void ContactEvents::Queue(b2Contact& contact, bool enter) {
  if (silenced) return;
  b2Fixture* trigger = contact.GetFixtureA();
  b2Fixture* other = contact.GetFixtureB();
  if (!trigger->IsSensor()) {
    if (!other->IsSensor()) return;  // Solid contacts report nothing.
    std::swap(trigger, other);
  }
  Collider& triggerCollider = ColliderOf(*trigger);
  Collider& otherCollider = ColliderOf(*other);
  // The counts are taken now: if a collider queued at 3 has its fixture removed and made again, it
  // stands at 5 and the event is dropped.
  queue.push_back({triggerCollider, otherCollider, triggerCollider.attachment, otherCollider.attachment, enter});
}

bool ContactEvents::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const PhysicsBody& a = RecordOf(*fixtureA);
  const PhysicsBody& b = RecordOf(*fixtureB);
  // Only a's entry is read, so the masks must be symmetric for the answer not to depend on fixture
  // order.
  if (((layerMasks[a.layer] >> b.layer) & 1u) == 0) return false;
  if (fixtureA->IsSensor() || fixtureB->IsSensor()) return true;
  return a.IsDynamic() || b.IsDynamic();  // Kinematic bodies pass through walls and each other.
}

bool ContactEvents::StillAttached(const Ref<Collider>& reference, uint32_t attachment) {
  const Collider* collider = reference.Get();
  return collider && !collider->IsDestroyRequested() && collider->body && collider->attachment == attachment;
}

void ContactEvents::Deliver() {
  // Index loop: nothing should queue during delivery, but a growing queue stays safe.
  for (size_t i = 0; i < queue.size(); ++i) {
    // A copy, since a push during a handler could reallocate the queue.
    const TriggerEvent event = queue[i];
    const auto bothAttached = [&event] {
      return StillAttached(event.trigger, event.triggerAttachment) && StillAttached(event.other, event.otherAttachment);
    };
    if (!bothAttached()) continue;
    DeliverTo(*event.trigger, *event.other, event.enter);
    // The first side's handlers may have removed either collider, so the second side is told only
    // if both remain attached.
    if (!bothAttached()) continue;
    DeliverTo(*event.other, *event.trigger, event.enter);
  }
  queue.clear();
}

}  // namespace Engine
