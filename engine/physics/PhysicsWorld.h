#pragma once
// The physics of one scene: a Box2D world on the floor plane holding the bodies of the scene's
// colliders and rigid bodies, stepped once per fixed step, and the trigger callbacks.
//
// Design:
// - The floor x/z plane is Box2D's x/y plane (world x -> x, world z -> y). In the left-handed
//   Y-up frame a turn of +a degrees about up is clockwise seen from above: Box2D angle -a.
// - One body per object with an enabled collider or Rigidbody. Kinematic and dynamic bodies are
//   both Box2D dynamic bodies (a Box2D kinematic body never touches a static sensor).
// - A moving body that stands still sleeps (Box2D leaves it out of its step), with its contacts
//   kept. Whatever could start or end one wakes it first: a teleport, a new layer, and a static
//   body (a volume) built, reshaped or moved around it. Bodies that stand still cost one check.
// - Components push their changes; bodies are built and reshaped at the start of the next fixed
//   step, and removed at once when their component is disabled or destroyed.
// - Each fixed step (phase 200, after navigation moved its agents): transforms moved by game
//   code teleport their bodies, the world steps once, dynamic bodies write their pose back,
//   then the trigger events queued during the step are delivered.
// - Enter / exit go to every component of both objects (enabled or not, so a behaviour may
//   enable itself), the trigger's object first. A side is skipped when either collider has gone
//   (disabled, deactivated, destroyed) by the time its turn comes.
// - A body that appears inside a volume (created, activated, re-enabled or teleported there)
//   gets an enter at the next fixed step.
// - A body deactivated, destroyed or disabled inside a volume produces NO exit, on either side:
//   doors and pads keep their state, and a pooled object that comes back inside a volume enters
//   it afresh. The same holds for a volume deactivated around bodies, for switching IsTrigger
//   and for adding or removing a Rigidbody (the body is rebuilt and re-enters).
// - Moving out of a volume is an exit at the next step, whatever moved it: velocity, a teleport,
//   or reparenting into a pool while still active.
// - Layers: the GameObject's layer (0..31) against a symmetric collision matrix (every pair
//   collides by default). It filters trigger volumes too. Solid contacts need a dynamic body.
#include <cstdint>
#include <memory>

#include "engine/core/Scene.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
struct PhysicsBackend;
struct PhysicsBody;

class PhysicsWorld final : public SceneService {
 public:
  static constexpr int32_t LayerCount = 32;

  /// Made by Scene::Service on first use.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  int32_t PhaseOrder() const override { return 200; }
  void OnFixedStep(float fixedDeltaTime) override;

  /// Whether bodies on two layers touch (solid contact or trigger). Symmetric.
  void SetLayerCollision(int32_t layerA, int32_t layerB, bool collide);
  bool LayersCollide(int32_t layerA, int32_t layerB) const;

  /// Bodies currently in the Box2D world (they are built at the start of a fixed step).
  int32_t BodyCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;

  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Attach(Rigidbody& rigidbody);
  void Detach(Rigidbody& rigidbody);
  /// The record for an object's body, found through its other physics components, or a new one.
  PhysicsBody& BodyOf(GameObject& object);
  void ReleaseIfEmpty(PhysicsBody& body);

  std::unique_ptr<PhysicsBackend> backend;
  uint32_t layerMasks[LayerCount];  ///< Bit b of layerMasks[a]: layers a and b collide.
};

}  // namespace Engine
