#pragma once
// A simulated body on the floor plane. Colliders on the same object give it its shape; without
// an enabled Rigidbody those colliders form a static body.
// - Dynamic: moved by its velocity and pushed by contacts; writes its pose to the transform
//   after every fixed step.
// - Kinematic: follows its transform (and its velocity, applied to the transform each fixed
//   step); passes through walls, shoves dynamic bodies, is never pushed; still enters volumes.
// - Static: stays where its transform is, like a collider without a Rigidbody.
// The transform is the truth between fixed steps: moving or turning it (or SetRotation)
// teleports the body at the next step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace Engine {

class PhysicsWorld;
struct PhysicsBody;

enum class RigidbodyType : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody final : public Component {
 public:
  RigidbodyType BodyType() const { return bodyType; }
  void SetBodyType(RigidbodyType type);
  bool IsKinematic() const { return bodyType == RigidbodyType::Kinematic; }

  /// Metres per second on the floor plane (y always reads 0).
  Vector3 Velocity() const;
  /// Frozen position axes are dropped; y is ignored. Takes effect in the next fixed step.
  void SetVelocity(Vector3 metresPerSecond);

  /// The object's world rotation.
  Quaternion Rotation() const;
  /// Turns the object; the body follows at the next fixed step.
  void SetRotation(Quaternion rotation);

  RigidbodyConstraints Constraints() const { return constraints; }
  void SetConstraints(RigidbodyConstraints value);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsBody;

  /// velocity without the frozen axes and without y.
  Vector3 WithoutFrozenAxes(Vector3 value) const;

  RigidbodyType bodyType = RigidbodyType::Dynamic;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vector3 velocity;  ///< Kinematic velocity, or a dynamic one waiting for its body. [m/s]
  bool velocityPending = false;  ///< velocity goes to the Box2D body at its next build.
  PhysicsWorld* world = nullptr;
  PhysicsBody* body = nullptr;
};

}  // namespace Engine
