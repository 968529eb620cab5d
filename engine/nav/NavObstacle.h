#pragma once
// Marks the colliders of its object (box or circle, usually static walls and furniture) as
// obstacles the navigation mesh is cut around when the stage builds it, and again when the
// obstacle comes or goes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshGeometry.h"

namespace Engine {

class NavObstacle final : public Component {
 public:
  /// Adds the world footprint of each enabled collider of this object; an error line when it
  /// has none.
  void AppendAreas(std::vector<NavObstacleArea>& areas) const;
  /// Coming or going tells the scene's navigation, which builds its mesh again.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
