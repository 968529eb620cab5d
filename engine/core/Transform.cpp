/*
 * Keeps each node's local pose as the source and derives world values on demand. Pose setters go
 * through MarkChanged, which stamps the node and marks its subtree dirty; the next matrix read
 * refreshes the ancestors and then the node. World setters turn their value into parent space and
 * end in the local setters, so stamping and marking happen in one place. SetParent changes the
 * links on both sides, then has Application update the scene and activation.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

void Transform::MarkWorldDirty() {
  // A clean node has clean ancestors, so a dirty node's subtree is dirty already.
  if (worldDirty) return;
  worldDirty = true;
  inverseDirty = true;
  for (Transform* child : children) child->MarkWorldDirty();
}

// Equality counts: after NextChangeTick returns 5, a later change is stamped 5 and is seen with
// tick 5, while one made just before carries at most 4.
bool Transform::ChangedSince(uint64_t tick) const {
  for (const Transform* node = this; node; node = node->parent) {
    if (node->changeStamp >= tick) return true;
  }
  return false;
}

void Transform::SetLocalPosition(Vector3 position) {
  localPosition = position;
  MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  localRotation = rotation.Normalized();
  MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
  localScale = scale;
  MarkChanged();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  if (worldDirty) {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    // The recursion cleans the ancestors before this node, which keeps the rule MarkWorldDirty
    // relies on: no clean node under a dirty one.
    localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
    worldDirty = false;
  }
  return localToWorld;
}

Vector3 Transform::Position() const {
  if (!parent) return localPosition;
  if (!worldDirty) return localToWorld.GetPosition();
  // Only the translation column of parent * TRS(local), summed in the order the full product sums
  // it (the same value to the bit): moved children are asked where they are far more often than
  // their whole matrix is needed.
  const Matrix4x4& toWorld = parent->LocalToWorldMatrix();
  auto row = [&](int r) {
    float sum = 0.0f;
    sum += toWorld.At(r, 0) * localPosition.x;
    sum += toWorld.At(r, 1) * localPosition.y;
    sum += toWorld.At(r, 2) * localPosition.z;
    sum += toWorld.At(r, 3);
    return sum;
  };
  return {row(0), row(1), row(2)};
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left to leave the
  // local part.
  SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const { return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale; }

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  const Vector3 direction = worldPoint - Position();
  // A target at the node's own position gives no direction, so the rotation stays as it was.
  if (direction.SqrMagnitude() < Mathf::Epsilon * Mathf::Epsilon) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation * Quaternion::Euler(eulerDegrees)); }

const Matrix4x4& Transform::WorldToLocal() const {
  // The matrix must be refreshed first: the inverse is taken from it, and worldDirty is then
  // false, as a clean inverse requires.
  const Matrix4x4& toWorld = LocalToWorldMatrix();
  if (inverseDirty) {
    worldToLocal = toWorld.Inverse();
    inverseDirty = false;
  }
  return worldToLocal;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  return WorldToLocal().MultiplyPoint3x4(worldPoint);
}

void Transform::DetachFromParent() {
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent = nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node; node = node->parent) {
    if (node == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  // IsChildOf starts at the node itself, so this also refuses a node as its own parent. A cycle
  // would leave Root and the other parent walks without an end.
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("SetParent: {0} cannot become a child of its own descendant {1}", GetGameObject().Name(),
               newParent->GetGameObject().Name());
    return;
  }
  // The world pose is read through the old parent chain, so this must come before the links
  // change.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();

  DetachFromParent();
  parent = newParent;
  if (parent) parent->children.push_back(this);
  worldDirty = false;  // Force the subtree walk below.
  MarkChanged();

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    if (parent) {
      const Vector3 parentScale = parent->LossyScale();
      // World scale 6 under a parent scale of 2 becomes local 3. A zero parent axis cannot be
      // divided out, so the world value is used as it is.
      auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
      SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                     divide(worldScale.z, parentScale.z)});
    } else {
      SetLocalScale(worldScale);
    }
  }

  GameObject& object = GetGameObject();
  if (parent && &parent->GetGameObject().GetScene() != &object.GetScene()) {
    object.App().MoveToScene(object, parent->GetGameObject().GetScene());
  }
  object.App().RefreshActivation(object, parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

Transform& Transform::Root() {
  Transform* node = this;
  while (node->parent) node = node->parent;
  return *node;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children) {
    if (child->GetGameObject().Name() == childName) return child;
  }
  return nullptr;
}

size_t Transform::SiblingCount() const { return parent ? parent->children.size() : 1; }

int32_t Transform::SiblingIndex() const {
  if (!parent) return 0;
  const auto& siblings = parent->children;
  return static_cast<int32_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The node is already out of the list, so size() is the last valid slot: of four siblings three
  // remain, and index 9 becomes 3, the end.
  const auto clamped = static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

}  // namespace Engine
