#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cassert>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Box2D times each step, and each island it solves, for a profile that nothing here reads: some
// 70 clock reads a step in a busy store, nearly a tenth of the simulation's time. These take the
// place of the shared library's own timer (the executable's definitions come first when the
// library calls it), so a step reads no clock and b2World::GetProfile() reports zeros. The web
// build's Box2D has no clock to read and keeps its own.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif

namespace Engine {

namespace {
constexpr int32_t VelocityIterations = 8;
constexpr int32_t PositionIterations = 3;
constexpr size_t InitialBodyCapacity = 512;
}  // namespace

struct PhysicsBackend {
  explicit PhysicsBackend(const uint32_t* layerMasks) : events(layerMasks), world(b2Vec2(0.0f, 0.0f)) {
    world.SetContactListener(&events);
    world.SetContactFilter(&events);
    world.SetAllowSleeping(true);
    // Nothing here applies forces (bodies move by velocity or by their transforms), so there are
    // none to clear after each step; a force API would have to turn this back on.
    world.SetAutoClearForces(false);
    bodies.reserve(InitialBodyCapacity);
  }

  ContactEvents events;  ///< Declared first: outlives the world.
  b2World world;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<std::unique_ptr<PhysicsBody>> spare;  ///< Released records, reused by pooled objects.
};

PhysicsWorld::PhysicsWorld(Scene&) {
  for (uint32_t& mask : layerMasks) mask = 0xFFFFFFFFu;
  backend = std::make_unique<PhysicsBackend>(layerMasks);
}

PhysicsWorld::~PhysicsWorld() {
  // Objects kept across scene loads may outlive this world: leave them detached.
  for (const auto& record : backend->bodies) {
    for (ColliderSlot& slot : record->colliders) {
      slot.collider->world = nullptr;
      slot.collider->body = nullptr;
    }
    if (record->rigidbody) {
      record->rigidbody->world = nullptr;
      record->rigidbody->body = nullptr;
    }
  }
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
  auto& bodies = backend->bodies;
  const uint64_t tick = Transform::NextChangeTick();
  for (const auto& record : bodies) {
    if (record->dirty) record->Build(backend->world, backend->events);
    record->Push(fixedDeltaTime, tick);
  }
  backend->world.Step(fixedDeltaTime, VelocityIterations, PositionIterations);
  for (const auto& record : bodies) {
    if (record->IsDynamic()) record->Pull();
  }
  backend->events.Deliver();
}

void PhysicsWorld::SetLayerCollision(int32_t layerA, int32_t layerB, bool collide) {
  if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) {
    assert(false && "physics layers are 0..31");
    Log::Error("SetLayerCollision({0}, {1}): physics layers are 0..31", layerA, layerB);
    return;
  }
  const uint32_t bitA = 1u << layerA;
  const uint32_t bitB = 1u << layerB;
  if (collide) {
    layerMasks[layerA] |= bitB;
    layerMasks[layerB] |= bitA;
  } else {
    layerMasks[layerA] &= ~bitB;
    layerMasks[layerB] &= ~bitA;
  }
  // Box2D filters a pair when it starts; pairs that exist already are filtered again.
  for (const auto& record : backend->bodies) {
    for (ColliderSlot& slot : record->colliders) {
      if (slot.fixture) slot.fixture->Refilter();
    }
  }
}

bool PhysicsWorld::LayersCollide(int32_t layerA, int32_t layerB) const {
  if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) return false;
  return ((layerMasks[layerA] >> layerB) & 1u) != 0;
}

int32_t PhysicsWorld::BodyCount() const { return backend->world.GetBodyCount(); }

PhysicsBody& PhysicsWorld::BodyOf(GameObject& object) {
  for (const auto& component : object.Components()) {
    if (const auto* collider = dynamic_cast<const Collider*>(component.get()); collider && collider->body) {
      return *collider->body;
    }
    if (const auto* rigidbody = dynamic_cast<const Rigidbody*>(component.get()); rigidbody && rigidbody->body) {
      return *rigidbody->body;
    }
  }
  std::unique_ptr<PhysicsBody> record;
  if (backend->spare.empty()) {
    record = std::make_unique<PhysicsBody>();
  } else {
    record = std::move(backend->spare.back());
    backend->spare.pop_back();
  }
  record->object = &object;
  record->rigidbody = nullptr;
  record->body = nullptr;
  record->colliders.clear();
  record->dirty = true;
  record->index = backend->bodies.size();
  backend->bodies.push_back(std::move(record));
  return *backend->bodies.back();
}

void PhysicsWorld::ReleaseIfEmpty(PhysicsBody& record) {
  if (!record.colliders.empty() || record.rigidbody) return;
  record.DestroyBody(backend->world, backend->events);
  auto& bodies = backend->bodies;
  const size_t index = record.index;
  std::unique_ptr<PhysicsBody> released = std::move(bodies[index]);
  if (index + 1 != bodies.size()) {
    bodies[index] = std::move(bodies.back());
    bodies[index]->index = index;
  }
  bodies.pop_back();
  backend->spare.push_back(std::move(released));
}

void PhysicsWorld::Attach(Collider& collider) {
  PhysicsBody& record = BodyOf(collider.GetGameObject());
  record.colliders.push_back(ColliderSlot{&collider});
  record.dirty = true;
  collider.world = this;
  collider.body = &record;
}

void PhysicsWorld::Detach(Collider& collider) {
  PhysicsBody* record = collider.body;
  if (!record) return;
  record->RemoveCollider(collider, backend->events);
  collider.world = nullptr;
  collider.body = nullptr;
  ReleaseIfEmpty(*record);
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
  PhysicsBody& record = BodyOf(rigidbody.GetGameObject());
  if (record.rigidbody && record.rigidbody != &rigidbody) {
    Log::Error("'{0}' has more than one enabled Rigidbody; only the first moves it", rigidbody.GetGameObject().Name());
    ReleaseIfEmpty(record);
    return;
  }
  record.rigidbody = &rigidbody;
  record.dirty = true;
  rigidbody.world = this;
  rigidbody.body = &record;
}

void PhysicsWorld::Detach(Rigidbody& rigidbody) {
  PhysicsBody* record = rigidbody.body;
  if (!record) return;
  rigidbody.velocity = rigidbody.Velocity();  // Kept for a later re-enable.
  rigidbody.velocityPending = true;
  record->rigidbody = nullptr;
  record->dirty = true;
  rigidbody.world = nullptr;
  rigidbody.body = nullptr;
  ReleaseIfEmpty(*record);
}

}  // namespace Engine
