#pragma once
// A decorative spinning part: turns about its own x axis every frame.
#include "engine/core/Component.h"

namespace Tavrin {

class RotaterScrew : public Engine::Component {
 public:
  float rotationSpeed = 100.0f;  ///< [degrees / s]

  void Update() override;
};

}  // namespace Tavrin
