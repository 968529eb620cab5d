#pragma once
// One-call builders of the floor's volumes: a swinging door (its doorway volume, a hinged leaf
// and the animator whose four swing states turn the hinge), the exit, the stock-area floor and an
// area with its pop-up markers.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {
class AnimatorController;
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class AreaScaler;
class Door;
class Exit;
class OfficeGround;

/// The door's state machine: "Closed" (initial), then "OpenInOut" / "OpenOutIn" swinging the
/// part "Hinge" to +90 / -90 degrees about the up axis, and "CloseInOut" / "CloseOutIn" back.
std::shared_ptr<const Engine::AnimatorController> DoorController();

struct VolumeLayout {
  std::string name;
  Engine::Vector3 position;           ///< Centre on the floor. [m]
  Engine::Vector2 size{2.0f, 1.0f};   ///< Width (x) by depth (z). [m, > 0]
  float yawDegrees = 0.0f;            ///< [degrees]
};

/// A door across the doorway (its leaf as wide as the volume).
Door& BuildDoor(Engine::Scene& scene, const VolumeLayout& layout, Engine::Transform* parent = nullptr);
Exit& BuildExit(Engine::Scene& scene, const VolumeLayout& layout, Engine::Transform* parent = nullptr);
OfficeGround& BuildOfficeGround(Engine::Scene& scene, const VolumeLayout& layout, Engine::Transform* parent = nullptr);
/// An area volume whose markers (already built, in order) pop while the player is inside.
AreaScaler& BuildAreaScaler(Engine::Scene& scene, const VolumeLayout& layout,
                            const std::vector<Engine::Transform*>& markers, Engine::Transform* parent = nullptr);

}  // namespace Tavrin
