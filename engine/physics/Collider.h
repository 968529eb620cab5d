#pragma once
// Base of the floor shapes (box, circle). A collider is solid or a trigger volume; it joins the
// body of the Rigidbody on its own object, or forms a static body when there is none.
// Sizes and offsets are in the object's local space and scale with its lossy scale (x and z).
// Trigger enter / exit reach every component of both objects through
// Component::OnTriggerEnter / OnTriggerExit (see PhysicsWorld.h for when they come).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsBody;

/// A collider's outline on the floor, in local metres before scaling.
struct FloorShape {
  enum class Kind : int32_t { Box, Circle };
  Kind kind = Kind::Box;
  Vector2 center;       ///< Local (x, z) of the shape's centre. [m]
  Vector2 halfExtents;  ///< Box half width (x) and half depth (z). [m, > 0]
  float radius = 0.0f;  ///< Circle radius. [m, > 0]
};

class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger; }
  /// Switching acts like re-enabling the collider: no exit, an enter where it overlaps.
  void SetIsTrigger(bool value);

  /// Local offset of the shape from the object's origin (y is ignored). [m]
  Vector3 Offset() const { return offset; }
  void SetOffset(Vector3 value);

  /// The enabled Rigidbody on this object, or nullptr (a static collider).
  Rigidbody* AttachedRigidbody() const;
  /// The outline in local space, before scaling.
  virtual FloorShape LocalShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  /// Subclasses call this when their size changes; the body is reshaped at the next fixed step.
  void MarkShapeChanged();

 private:
  friend class ContactEvents;
  friend class PhysicsWorld;
  friend struct PhysicsBody;

  Vector3 offset;
  bool isTrigger = false;
  PhysicsWorld* world = nullptr;
  PhysicsBody* body = nullptr;
  uint32_t attachment = 0;  ///< Changes whenever the collider's fixture is made or removed.
};

}  // namespace Engine
