#pragma once
// Position, rotation and scale of a GameObject in its parent's space, and the hierarchy.
// World values are computed from the parent chain and cached until something above changes.
// - A change of a node's local pose or parent stamps the node with the current tick of a change
//   clock, so a watcher (the physics) can tell from the stamps up the parent chain whether its
//   world pose may have changed since it last looked, without reading it.
// - The inverse of the world matrix is cached like the matrix itself (setting a world position
//   under a parent needs it).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

class Transform final : public Component {
 public:
  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 position);
  Quaternion LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 scale);
  Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  /// World scale as the product of the chain's scales (exact without skew).
  Vector3 LossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  /// Turns so that forward points at worldPoint, with up as close to worldUp as possible.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
  /// Rotates by Euler degrees about the own axes (self space).
  void Rotate(Vector3 eulerDegrees);

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return WorldToLocal(); }
  Vector3 TransformPoint(Vector3 localPoint) const { return LocalToWorldMatrix().MultiplyPoint3x4(localPoint); }
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
  Vector3 InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(Rotation()) * worldDirection;
  }

  Transform* Parent() const { return parent; }
  /// Moves under a new parent (nullptr: to the root). With worldPositionStays the world pose
  /// is kept, otherwise the local one. Activation follows the new parent.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& Root();
  size_t ChildCount() const { return children.size(); }
  Transform& GetChild(size_t index) const { return *children.at(index); }
  const std::vector<Transform*>& Children() const { return children; }
  /// Room for count children, so parenting up to that many later allocates nothing.
  void ReserveChildren(size_t count) { children.reserve(count); }
  /// First direct child with this name, or nullptr.
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform& ancestor) const;

  /// Whether the world pose may have changed since the change clock's tick (a change of this
  /// node or of an ancestor stamped at or after it).
  bool ChangedSince(uint64_t tick) const;
  /// Moves the change clock on and returns its new tick. A watcher that reads a pose after this
  /// call and keeps the tick sees every later change of it through ChangedSince(tick).
  static uint64_t NextChangeTick() { return ++changeClock; }

  int32_t SiblingIndex() const;
  void SetSiblingIndex(int32_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int32_t>(SiblingCount()) - 1); }

 private:
  friend class GameObject;
  friend class Application;
  size_t SiblingCount() const;
  void MarkWorldDirty();
  /// This node's local pose or parent changed.
  void MarkChanged() {
    changeStamp = changeClock;
    MarkWorldDirty();
  }
  const Matrix4x4& WorldToLocal() const;
  void DetachFromParent();

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  mutable Matrix4x4 localToWorld;
  mutable Matrix4x4 worldToLocal;
  mutable bool worldDirty = true;
  mutable bool inverseDirty = true;        ///< Only ever false while worldDirty is false.
  static inline uint64_t changeClock = 1;  ///< One clock for every scene: ticks only ever grow.
  uint64_t changeStamp = changeClock;
};

}  // namespace Engine
