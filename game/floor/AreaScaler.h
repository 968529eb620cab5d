#pragma once
// Pops up an area's marker while the player is in the area: the first shown marker grows to
// 1.2 times its size when the player enters and shrinks back when the player leaves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Engine {
class Collider;
}

namespace Tavrin {

class AreaScaler : public Engine::Component {
 public:
  static constexpr float PopScale = 1.2f;     ///< Of the remembered size.
  static constexpr float PopDuration = 0.3f;  ///< [s]

  std::vector<Engine::Ref<Engine::Transform>> scalers;  ///< Authored markers.

  /// Local scales of the markers when created, in order.
  const std::vector<Engine::Vector3>& DefaultScales() const { return defaultScales; }

  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  /// Index of the first shown marker, or -1.
  int32_t FirstShown() const;
  void ScaleTo(float factor);

  std::vector<Engine::Vector3> defaultScales;
};

}  // namespace Tavrin
