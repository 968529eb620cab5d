#pragma once
// Internal to engine/physics: trigger contacts queued while Box2D steps, delivered after it,
// and the layer filter Box2D asks before it pairs two fixtures.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Collider;

struct TriggerEvent {
  Ref<Collider> trigger;  ///< The sensor side (the first fixture when both are sensors).
  Ref<Collider> other;
  uint32_t triggerAttachment = 0;
  uint32_t otherAttachment = 0;
  bool enter = true;
};

class ContactEvents final : public b2ContactListener, public b2ContactFilter {
 public:
  /// layerMasks: 32 masks, bit b of entry a set when layers a and b collide.
  explicit ContactEvents(const uint32_t* layerMasks);

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  /// Calls the components' OnTriggerEnter / OnTriggerExit for every queued event, then empties
  /// the queue. Events whose colliders have gone meanwhile are dropped.
  void Deliver();

  /// Contacts Box2D ends while this is alive come from our own removals: not reported.
  class Silence {
   public:
    explicit Silence(ContactEvents& events_) : events(events_), previous(events_.silenced) { events.silenced = true; }
    ~Silence() { events.silenced = previous; }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

   private:
    ContactEvents& events;
    bool previous;
  };

 private:
  void Queue(b2Contact& contact, bool enter);
  /// The collider still has the fixture the event was about.
  static bool StillAttached(const Ref<Collider>& reference, uint32_t attachment);

  const uint32_t* layerMasks;
  std::vector<TriggerEvent> queue;
  bool silenced = false;
};

}  // namespace Engine
