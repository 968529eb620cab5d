#pragma once
// Keeps a popup's panel on screen whatever the window's shape. The popup canvas matches the
// reference height, so a window narrower than 9 : 16 shows less than the 1080 reference pixels
// across; this element (stretched over its popup) scales its content down until contentSize
// fits, and never scales it up.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Tavrin {

class PanelFit : public Engine::Component {
 public:
  /// What must stay visible: the panel with its overhanging parts. [reference pixels, > 0]
  Engine::Vector2 contentSize{1000.0f, 1000.0f};

  /// Scales to fit the element's current rectangle now (LateUpdate does it every frame).
  void Fit();
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace Tavrin
