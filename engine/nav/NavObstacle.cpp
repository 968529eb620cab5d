/*
 * Turns an object's enabled colliders into world footprints for the navigation mesh. Enabling or
 * disabling only notifies the scene's NavigationWorld, if there is one; the footprints are read
 * later, when it gathers geometry for a build through AppendAreas.
 */
#include "engine/nav/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Collider.h"

namespace Engine {

void NavObstacle::OnEnable() {
  if (NavigationWorld* world = GetScene().FindService<NavigationWorld>()) world->ObstaclesChanged();
}

void NavObstacle::OnDisable() {
  if (NavigationWorld* world = GetScene().FindService<NavigationWorld>()) world->ObstaclesChanged();
}

void NavObstacle::AppendAreas(std::vector<NavObstacleArea>& areas) const {
  const Transform& transform = GetTransform();
  const Vector3 scale = transform.LossyScale();
  const float yaw = transform.EulerAngles().y;
  size_t found = 0;
  for (const Collider* collider : GetGameObject().GetComponents<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const FloorShape shape = collider->LocalShape();
    NavObstacleArea area;
    area.center = transform.TransformPoint({shape.center.x, 0.0f, shape.center.y});
    area.yawDegrees = yaw;
    if (shape.kind == FloorShape::Kind::Circle) {
      // The larger floor scale keeps the area a circle that covers the stretched shape: radius 0.5
      // at scale (2, 1, 3) gives 1.5.
      area.radius = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    } else {
      // Absolute values keep a mirrored scale from giving negative extents; radius stays 0, which
      // marks a box.
      area.halfExtents = {shape.halfExtents.x * std::fabs(scale.x), shape.halfExtents.y * std::fabs(scale.z)};
    }
    areas.push_back(area);
    ++found;
  }
  if (found == 0) {
    Log::Error("NavObstacle on '{0}' has no enabled BoxCollider or CircleCollider; it cuts nothing out",
               GetGameObject().Name());
  }
}

}  // namespace Engine
